#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    void SetColor(std::string_view name, Color value) { Put(colors, name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) { Put(textures, name, std::move(value)); }
    void SetVector(std::string_view name, Vector4 value) { Put(vectors, name, value); }
    void SetFloat(std::string_view name, float value) { Put(floats, name, value); }

    Color GetColor(std::string_view name) const { return Find(colors, name, Color::clear()); }
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const { return Find(textures, name, std::shared_ptr<const Texture>{}); }
    Vector4 GetVector(std::string_view name) const { return Find(vectors, name, Vector4{}); }
    float GetFloat(std::string_view name) const { return Find(floats, name, 0.f); }

    bool HasColor(std::string_view name) const { return Slot(colors, name) != nullptr; }
    bool HasTexture(std::string_view name) const { return Slot(textures, name) != nullptr; }
    bool HasVector(std::string_view name) const { return Slot(vectors, name) != nullptr; }
    bool HasFloat(std::string_view name) const { return Slot(floats, name) != nullptr; }
    bool IsEmpty() const { return colors.empty() && textures.empty() && vectors.empty() && floats.empty(); }
    void Clear() { *this = MaterialProperties{}; }

private:
    // A material holds a handful of properties, set again and again (the face sets its tiles every
    // frame): a short list searched by name, whose lengths mostly differ, beats a tree of texts, and
    // a property set again makes no key.
    template <class V>
    using Props = std::vector<std::pair<std::string, V>>;

    template <class P>
    static auto Slot(P& props, std::string_view name) -> decltype(&props.front().second) {
        for (auto& [key, value] : props)
            if (key.size() == name.size() && std::string_view(key) == name) return &value;
        return nullptr;
    }
    template <class V, class In>
    static void Put(Props<V>& props, std::string_view name, In&& value) {
        if (V* slot = Slot(props, name)) *slot = std::forward<In>(value);
        else props.emplace_back(std::string(name), std::forward<In>(value));
    }
    template <class V>
    static V Find(const Props<V>& props, std::string_view name, V fallback) {
        const V* slot = Slot(props, name);
        return slot != nullptr ? *slot : fallback;
    }

    Props<Color> colors;
    Props<std::shared_ptr<const Texture>> textures;
    Props<Vector4> vectors;
    Props<float> floats;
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
