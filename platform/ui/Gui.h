#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace eng {

// A 2D affine map of the immediate-mode interface: (x, y) -> (m00 x + m01 y + m02, m10 x + m11 y + m12).
struct GuiMatrix {
    float m00 = 1.f, m01 = 0.f, m02 = 0.f;
    float m10 = 0.f, m11 = 1.f, m12 = 0.f;

    static GuiMatrix Translate(Vector2 t) { return {1.f, 0.f, t.x, 0.f, 1.f, t.y}; }
    static GuiMatrix Scale(Vector2 s) { return {s.x, 0.f, 0.f, 0.f, s.y, 0.f}; }
    static GuiMatrix Rotate(float degrees);
    GuiMatrix operator*(const GuiMatrix& o) const;   // apply `o` first, then this
    Vector2 MultiplyPoint(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    bool operator==(const GuiMatrix&) const = default;
};

// The immediate-mode interface: drawing calls made during the engine's immediate drawing pass
// (Graphics::InImmediateDrawPass) with the current matrix and colour. Headless, the draws are
// recorded; the record and the state start afresh with each frame's pass.
class Gui {
public:
    struct Draw {
        int64_t frame = 0;
        GuiMatrix matrix;
        Color color;
        Rect rect;
        std::shared_ptr<const Texture> texture;
    };

    static GuiMatrix matrix();
    static void SetMatrix(const GuiMatrix& m);
    static Color color();
    static void SetColor(Color c);
    static Color contentColor();
    static void SetContentColor(Color c);

    // Scales, then rotates, what is drawn next about a pivot (the new map applies after the current one).
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
    static void RotateAroundPivot(float degrees, Vector2 pivot);

    // Outside the drawing pass it logs an error and draws nothing.
    static void DrawTexture(Rect position, std::shared_ptr<const Texture> texture);

    // The draws of the latest pass, in order.
    static const std::vector<Draw>& Draws();
    static void ResetForTests();
};

}  // namespace eng
