/*
 * Builds sprites from textures and checks any geometry that replaces their default rectangle. Load
 * fetches a texture and passes its full size to Create, which sets up two triangles;
 * OverrideGeometry may later swap them.
 */
#include "platform/engine/Sprite.h"

#include "platform/core/Log.h"
#include "platform/engine/TextureResources.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Area rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->tex = std::move(texture);
    sprite->area = rect;
    sprite->pivotFraction = pivot;
    sprite->ppu = pixelsPerUnit;
    sprite->points = {{0.f, 0.f}, {rect.width, 0.f}, {0.f, rect.height}, {rect.width, rect.height}};
    // The corners are numbered lower left, lower right, upper left, upper right. Both triangles
    // run clockwise and share the edge between corners 1 and 2.
    sprite->indices = {0, 2, 1, 2, 3, 1};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    std::shared_ptr<const Texture> texture = TextureResources::Load(path);
    if (!texture) return nullptr;
    // The size is read here because the next line moves the texture away.
    const Area whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    std::shared_ptr<Sprite> sprite = Create(std::move(texture), whole, {0.5f, 0.5f});
    sprite->name = std::string(path);
    return sprite;
}

bool Sprite::OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<uint16_t>& triangles) {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::Error("Sprite geometry refused: the indices do not make whole triangles");
        return false;
    }
    for (uint16_t i : triangles)
        if (i >= vertices.size()) {
            Log::Error("Sprite geometry refused: a triangle names a vertex that does not exist");
            return false;
        }
    for (const Vector2& v : vertices)
        if (v.x < 0.f || v.y < 0.f || v.x > area.width || v.y > area.height) {
            Log::Error("Sprite geometry refused: a vertex lies outside the sprite's area");
            return false;
        }
    // Assigned only after all checks have passed, so a refused call leaves points and indices
    // matching each other.
    points = vertices;
    indices = triangles;
    return true;
}

}  // namespace eng
