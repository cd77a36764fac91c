/*
 * A plain value type whose edges and centre are computed from corner and size on each call, so
 * they cannot go stale. With y pointing up, yMax is the top: Rect(10, 20, 100, 40) has yMax 60 and
 * centre (60, 40).
 */
#pragma once
#include "platform/engine/Math.h"

namespace eng {

// An axis-aligned rectangle: lower-left corner (x, y) and size, y pointing up.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
