#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/RecordJson.h"
#include "platform/engine/Math.h"

namespace eng {

// How a surface is drawn: a shader by name and the values of its properties. Loaded from the
// resources (Resources::Load<Material>) or made in code.
struct Material {
    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> textures;   // property -> texture resource path
    std::map<std::string, std::array<float, 4>> colors;   // property -> r, g, b, a
    std::map<std::string, Vector2> textureScales;      // texture property -> tiling; (1, 1) when unset

    // Whether the shader has the property: as loaded, or set since.
    bool HasProperty(std::string_view name) const {
        const std::string key(name);
        return floats.count(key) != 0 || textures.count(key) != 0 || colors.count(key) != 0;
    }
    // Integer properties are kept as floats, as shaders read them.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetTexture(std::string_view name, std::string texturePath) { textures[std::string(name)] = std::move(texturePath); }
    std::string GetTexture(std::string_view name) const {
        const auto it = textures.find(std::string(name));
        return it != textures.end() ? it->second : std::string();
    }
    void SetColor(std::string_view name, std::array<float, 4> rgba) { colors[std::string(name)] = rgba; }
    std::array<float, 4> GetColor(std::string_view name) const {
        const auto it = colors.find(std::string(name));
        return it != colors.end() ? it->second : std::array<float, 4>{0.f, 0.f, 0.f, 0.f};
    }
    void SetTextureScale(std::string_view name, Vector2 scale) { textureScales[std::string(name)] = scale; }
    Vector2 GetTextureScale(std::string_view name) const {
        const auto it = textureScales.find(std::string(name));
        return it != textureScales.end() ? it->second : Vector2{1.f, 1.f};
    }
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const {
        const auto it = floats.find(std::string(name));
        return it != floats.end() ? it->second : 0.f;
    }
};
ENG_RECORD(Material, shader, floats, textures, colors);

}  // namespace eng
