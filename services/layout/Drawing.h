#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace bm {

// Lines for debug views, drawn with the immediate-mode interface: only during its drawing pass.
// Without a colour the interface's content colour is used; without a width, 1.
class Drawing {
public:
    static std::shared_ptr<eng::Texture> lineTex;   // 1x1, made at first use

    // From (x, y) to (x + width, y + height) of the rectangle.
    static void DrawLine(eng::Rect rect);
    static void DrawLine(eng::Rect rect, eng::Color color);
    static void DrawLine(eng::Rect rect, float width);
    static void DrawLine(eng::Rect rect, eng::Color color, float width);
    static void DrawLine(eng::Vector2 pointA, eng::Vector2 pointB);
    static void DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, eng::Color color);
    static void DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, float width);
    static void DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, eng::Color color, float width);

    // Degrees between B - A and the x axis, negative when B lies below A; 0 for coincident points.
    static float LineAngle(eng::Vector2 pointA, eng::Vector2 pointB);
};

}  // namespace bm
