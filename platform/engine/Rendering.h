#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace eng {

// A picture the renderer draws into. Headless, only its name and size are kept.
struct RenderTexture {
    std::string name;
    int width = 0;
    int height = 0;
};


// Implemented by a component on a camera's object: called after the camera rendered, with its
// picture and where the result goes (nullptr: the screen). Several effects run in component order,
// each taking the one before's result.
struct IImageEffect {
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(const RenderTexture& source, RenderTexture* destination) = 0;
};

// Implemented by a component that draws with the immediate-mode interface: called once a frame,
// after the cameras rendered, while Graphics::InImmediateDrawPass() holds.
struct IImmediateDraw {
    virtual ~IImmediateDraw() = default;
    virtual void OnImmediateDraw() = 0;
};

// One copy of a picture, as the renderer was asked for it.
struct BlitRecord {
    int64_t frame = 0;
    std::string source;
    std::string destination;   // empty: the screen
    std::shared_ptr<const Material> material;   // nullptr: a plain copy
};

class Graphics {
public:
    // Copies `source` to `destination` (nullptr: the screen) through `material` when given.
    static void Blit(const RenderTexture& source, RenderTexture* destination,
                     std::shared_ptr<const Material> material = nullptr);
    // The copies asked of the current engine since its latest render began, in order.
    static const std::vector<BlitRecord>& Blits();
    static bool InImmediateDrawPass();
};

}  // namespace eng
