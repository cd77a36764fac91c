#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"

namespace eng {

struct Vector4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;
    constexpr bool operator==(const Vector4&) const = default;
};

// Shader property values by name: colours, textures, vectors and floats. A property never set
// reads as its neutral value (clear, none, zero).
class MaterialProperties {
public:
    void SetColor(std::string_view name, Color value) { colors.insert_or_assign(std::string(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
        textures.insert_or_assign(std::string(name), std::move(value));
    }
    void SetVector(std::string_view name, Vector4 value) { vectors.insert_or_assign(std::string(name), value); }
    void SetFloat(std::string_view name, float value) { floats.insert_or_assign(std::string(name), value); }

    Color GetColor(std::string_view name) const { return Find(colors, name, Color::clear()); }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const { return Find(textures, name, std::shared_ptr<const Texture>{}); }
    Vector4 GetVector(std::string_view name) const { return Find(vectors, name, Vector4{}); }
    float GetFloat(std::string_view name) const { return Find(floats, name, 0.f); }

    bool HasColor(std::string_view name) const { return colors.find(name) != colors.end(); }
    bool HasTexture(std::string_view name) const { return textures.find(name) != textures.end(); }
    bool HasVector(std::string_view name) const { return vectors.find(name) != vectors.end(); }
    bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
    bool IsEmpty() const { return colors.empty() && textures.empty() && vectors.empty() && floats.empty(); }
    void Clear() { *this = MaterialProperties{}; }

private:
    template <class Map, class V>
    static V Find(const Map& map, std::string_view name, V fallback) {
        const auto it = map.find(name);
        return it != map.end() ? it->second : fallback;
    }

    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, float, std::less<>> floats;
};

// One renderer's own material instance, made on first use so that writes to it touch no other
// renderer. Its per-renderer overrides are the renderer's own property block. Sits beside the
// renderer on its object and dies with it.
class RendererMaterial : public Component {
public:
    // The renderer's own entry, made on first use; nullptr without a renderer or an object.
    static RendererMaterial* Of(Renderer* renderer);

    MaterialProperties& material() { return instance; }
    const MaterialProperties& material() const { return instance; }

private:
    Ref<Renderer> renderer;
    MaterialProperties instance;
};

}  // namespace eng
