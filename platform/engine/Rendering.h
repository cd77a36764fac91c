#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace eng {

class Texture;

// A picture the renderer draws into. The frame's image effects pass names and sizes only; a render
// texture made with Create also holds pixels, which a camera targeting it fills as it renders (see
// Camera::targetTexture) and Texture::ReadPixels reads while it is the active one.
struct RenderTexture {
    RenderTexture() = default;
    RenderTexture(std::string name_, int width_, int height_) : name(std::move(name_)), width(width_), height(height_) {}

    std::string name;
    int width = 0;
    int height = 0;
    int depth = 0;                     // depth-buffer bits asked for; headless, kept only
    std::shared_ptr<Texture> pixels;   // RGBA32, rows bottom up; none for a name-only picture

    // A render texture of that size with its pixels (sides below 1 are taken as 1).
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth, std::string name = "RenderTexture");
    // The render texture that reads come from; nullptr: the screen. Kept per engine.
    static void SetActive(std::shared_ptr<RenderTexture> target);
    static std::shared_ptr<RenderTexture> Active();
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
