#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace eng {

// One line as a debug primitive drew it: its ends (a ray is kept with its end, start + direction),
// colour, how long it stays (0: one frame), whether nearer geometry hides it, and whether it was
// asked for as a ray.
struct DrawnLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float duration = 0.f;
    bool depthTest = true;
    bool ray = false;
};

// The engine's debug lines, headless: nothing is shown, every call is kept in order, for tests and
// tools to count and compare. Thread-safe.
class Debug {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.f,
                         bool depthTest = true);
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0.f,
                        bool depthTest = true);

    static std::vector<DrawnLine> Lines();
    static void ClearLines();
};

// The editor's gizmo lines, headless: drawn in the current gizmo colour, which stays set until
// changed, with no duration and no depth test. Every call is kept in order. Thread-safe.
class Gizmos {
public:
    static Color GetColor();
    static void SetColor(Color color);
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawRay(Vector3 from, Vector3 direction);

    static std::vector<DrawnLine> Lines();
    static void ClearLines();
};

}  // namespace eng
