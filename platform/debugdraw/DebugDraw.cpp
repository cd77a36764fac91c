/*
 * Records debug and gizmo lines in two lists instead of showing them. The drawing calls build a
 * DrawnLine and append it through KeepDebug or KeepGizmo; Lines hands back a copy and ClearLines
 * empties one list. All of it goes through one state object, whose mutex is taken once per call.
 */
#include "platform/debugdraw/DebugDraw.h"

#include <mutex>

#include "platform/core/ProcessState.h"

namespace eng {
namespace {

struct Recorded {
    std::mutex lock;
    std::vector<DrawnLine> debugLines;
    std::vector<DrawnLine> gizmoLines;
    Color gizmoColor = Color::white();
};

Recorded& State() {
    // Built on first use, so it is ready even for a call made while other statics are being
    // initialised.
    static Recorded state;
    return state;
}

// The initialiser runs for its side effect of registering the reset. Unlike ClearLines, the reset
// also turns the gizmo colour back to white.
[[maybe_unused]] const bool reset = ProcessState::AddReset("DebugDraw", [] {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    s.debugLines.clear();
    s.gizmoLines.clear();
    s.gizmoColor = Color::white();
});

void KeepDebug(DrawnLine line) {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    s.debugLines.push_back(line);
}

void KeepGizmo(Vector3 start, Vector3 end, bool ray) {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    // Reads the colour under the lock already held; calling GetColor here would lock the same
    // mutex twice.
    s.gizmoLines.push_back({start, end, s.gizmoColor, 0.f, false, ray});
}

}  // namespace

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    KeepDebug({start, end, color, duration, depthTest, false});
}

void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
    // Stores an end point, not a direction: start (1,0,0) with direction (0,2,0) is kept with end
    // (1,2,0).
    KeepDebug({start, start + direction, color, duration, depthTest, true});
}

std::vector<DrawnLine> Debug::Lines() {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    return s.debugLines;
}

void Debug::ClearLines() {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    s.debugLines.clear();
}

Color Gizmos::GetColor() {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    return s.gizmoColor;
}

void Gizmos::SetColor(Color color) {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    // Lines already recorded keep the colour they were drawn with.
    s.gizmoColor = color;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) { KeepGizmo(from, to, false); }
void Gizmos::DrawRay(Vector3 from, Vector3 direction) { KeepGizmo(from, from + direction, true); }

std::vector<DrawnLine> Gizmos::Lines() {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    return s.gizmoLines;
}

void Gizmos::ClearLines() {
    Recorded& s = State();
    std::lock_guard guard(s.lock);
    s.gizmoLines.clear();
}

}  // namespace eng
