#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"

namespace eng {

// A picture cut from a texture: its area in pixels, a pivot (fraction of the area) and how many
// pixels make a world unit. Its geometry starts as the whole area (two triangles) and may be
// replaced by any polygon inside it.
class Sprite {
public:
    struct Area {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    };

    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Area rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.f);
    // The whole picture at a resource path ("Sprites/Actors/Hat" is that PNG), pivot in the
    // middle, named after the path; nullptr, with the texture loader's error line, when it is not there.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    std::string name;

    const std::shared_ptr<const Texture>& texture() const { return tex; }
    Area rect() const { return area; }
    Vector2 pivot() const { return pivotFraction; }
    float pixelsPerUnit() const { return ppu; }

    // Points in the area's pixels, from its lower-left corner; three indices per triangle.
    const std::vector<Vector2>& vertices() const { return points; }
    const std::vector<uint16_t>& triangles() const { return indices; }

    // Replaces the geometry. Refused, with an error logged and the geometry kept, when the indices
    // are not whole triangles, name a missing vertex, or a vertex lies outside the area.
    bool OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<uint16_t>& triangles);

private:
    std::shared_ptr<const Texture> tex;
    Area area;
    Vector2 pivotFraction;
    float ppu = 100.f;
    std::vector<Vector2> points;
    std::vector<uint16_t> indices;
};

// Draws a sprite on its object, tinted by its colour; a higher sorting order draws on top.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
};

// Hides what lies outside a sprite's shape from renderers that ask to be masked.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
};

}  // namespace eng
