#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"

namespace eng {

// Per-renderer overrides of shader properties by name. A renderer copies its block in and out, so
// one scratch block may serve many renderers: read, change a few values, write back.
class MaterialPropertyBlock {
public:
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    void SetColor(std::string_view name, Color color);
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;   // nullptr when not set
    Color GetColor(std::string_view name) const;                              // clear when not set
    bool HasTexture(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool IsEmpty() const { return textures.empty() && colors.empty(); }
    void Clear();

private:
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
    std::map<std::string, Color, std::less<>> colors;
};

// Draws a mesh on its object. Headless: it keeps what it would draw, and whether it draws at all is
// the component's enabled flag, so hiding a part is SetEnabled(false).
class Renderer : public Component {
public:
    std::string mesh;   // mesh resource name, designer-set

    // Copies this renderer's overrides into `block` (replacing what it held) / from `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = overrides; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides = block; }

    // Whether some camera sees it. Headless, the host (or a test) says so; turning false tells the
    // listeners, once per change.
    bool isVisible() const { return visible; }
    void SetVisible(bool value);
    Event<> becameInvisible;

private:
    MaterialPropertyBlock overrides;
    bool visible = true;
};

// A renderer whose mesh follows a skeleton's bones.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string rootBone;   // name of the bone the skin hangs from
    std::vector<Ref<GameObject>> bones;   // the skeleton's bone objects, in skin order
};

}  // namespace eng
