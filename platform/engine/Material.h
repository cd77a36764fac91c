#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/RecordJson.h"

namespace eng {

// How a surface is drawn: a shader by name and the values of its properties. Loaded from the
// resources (Resources::Load<Material>) or made in code.
struct Material {
    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> textures;   // property -> texture resource path

    bool HasProperty(std::string_view name) const {
        return floats.find(std::string(name)) != floats.end() || textures.find(std::string(name)) != textures.end();
    }
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const {
        const auto it = floats.find(std::string(name));
        return it != floats.end() ? it->second : 0.f;
    }
};
ENG_RECORD(Material, shader, floats, textures);

}  // namespace eng
