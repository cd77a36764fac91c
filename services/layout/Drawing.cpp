/*
 * Draws a line by stretching and turning a single white pixel through the interface's matrix. The
 * shorter overloads fill in colour, width or end points and lead to the last DrawLine, which
 * changes the global matrix and colour and puts both back.
 */
#include "services/layout/Drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Gui.h"

namespace bm {
namespace {

eng::Vector2 Start(eng::Rect r) { return {r.x, r.y}; }
eng::Vector2 End(eng::Rect r) { return {r.x + r.width, r.y + r.height}; }

}  // namespace

std::shared_ptr<eng::Texture> Drawing::lineTex;

float Drawing::LineAngle(eng::Vector2 pointA, eng::Vector2 pointB) {
    const eng::Vector2 d = pointB - pointA;
    const double length = std::sqrt(static_cast<double>(d.SqrMagnitude()));
    // Coincident points have no direction, and dividing by their length would give no usable
    // cosine.
    if (length < 1e-15) return 0.f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(d.x) / length, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    // acos covers only 0 to 180 degrees, so the sign comes from y. From (0, 0) to (3, 4) the
    // cosine is 0.6 and the angle about 53.1; to (3, -4) it is -53.1.
    return pointB.y < pointA.y ? -angle : angle;
}

void Drawing::DrawLine(eng::Rect rect) { DrawLine(Start(rect), End(rect)); }
void Drawing::DrawLine(eng::Rect rect, eng::Color color) { DrawLine(Start(rect), End(rect), color); }
void Drawing::DrawLine(eng::Rect rect, float width) { DrawLine(Start(rect), End(rect), width); }
void Drawing::DrawLine(eng::Rect rect, eng::Color color, float width) { DrawLine(Start(rect), End(rect), color, width); }
void Drawing::DrawLine(eng::Vector2 pointA, eng::Vector2 pointB) { DrawLine(pointA, pointB, eng::Gui::contentColor(), 1.f); }
void Drawing::DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, eng::Color color) { DrawLine(pointA, pointB, color, 1.f); }
void Drawing::DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, float width) {
    DrawLine(pointA, pointB, eng::Gui::contentColor(), width);
}

void Drawing::DrawLine(eng::Vector2 pointA, eng::Vector2 pointB, eng::Color color, float width) {
    const eng::GuiMatrix savedMatrix = eng::Gui::matrix();
    const eng::Color savedColor = eng::Gui::color();
    if (!lineTex) {
        lineTex = std::make_shared<eng::Texture>(1, 1, eng::TextureFormat::RGBA32);
        // White, so that the tint set below shows as the exact line colour.
        std::fill(lineTex->Pixels().begin(), lineTex->Pixels().end(), uint8_t{255});
    }
    eng::Gui::SetColor(color);
    const float angle = LineAngle(pointA, pointB);
    // Scaling about y + 0.5 keeps the pixel's middle in place, so a width of 3 spreads evenly from
    // y - 1 to y + 2 before the turn about A.
    eng::Gui::ScaleAroundPivot({(pointB - pointA).Magnitude(), width}, {pointA.x, pointA.y + 0.5f});
    eng::Gui::RotateAroundPivot(angle, pointA);
    eng::Gui::DrawTexture({pointA.x, pointA.y, 1.f, 1.f}, lineTex);
    eng::Gui::SetMatrix(savedMatrix);
    eng::Gui::SetColor(savedColor);
}

}  // namespace bm
