/*
 * Records textured rectangles drawn during the immediate pass, each with a copy of the matrix and
 * colour in force at that moment, so setters affect only later draws. Everything lives in one
 * process-wide state reached through State(), which itself starts the state afresh on the first
 * access in a new frame's pass.
 */
#include "platform/ui/Gui.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::Gui", [] { eng::Gui::ResetForTests(); });

}  // namespace

namespace eng {
namespace {

struct GuiState {
    const Engine* engine = nullptr;
    int64_t frame = -1;
    GuiMatrix matrix;
    Color color = Color::white();
    Color contentColor = Color::white();
    std::vector<Gui::Draw> draws;
};

// Not a plain getter: a call during the pass can clear the record. Outside the pass nothing is
// reset, so the last pass's draws stay readable.
GuiState& State() {
    static GuiState state;
    // Each frame's pass begins with the identity matrix, white and an empty record.
    if (Graphics::InImmediateDrawPass() && (state.frame != Time::FrameCount() || state.engine != Engine::Current())) {
        // The content colour is the one setting carried over into the next frame.
        const Color content = state.contentColor;
        state = GuiState{};
        state.engine = Engine::Current();
        state.frame = Time::FrameCount();
        state.contentColor = content;
    }
    return state;
}

// Reads right to left: move the pivot to the origin, apply m, move back. Scaling by 2 about (10,
// 0) takes x = 15 to 5, then 10, then 20.
GuiMatrix AroundPivot(const GuiMatrix& m, Vector2 pivot) {
    return GuiMatrix::Translate(pivot) * m * GuiMatrix::Translate(-pivot);
}

}  // namespace

GuiMatrix GuiMatrix::Rotate(float degrees) {
    const float r = degrees * Quaternion::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c, -s, 0.f, s, c, 0.f};
}

// Product of two 3x3 matrices whose last row is 0, 0, 1, which is why m02 and m12 are simply added
// to the offsets.
GuiMatrix GuiMatrix::operator*(const GuiMatrix& o) const {
    return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11, m00 * o.m02 + m01 * o.m12 + m02,
            m10 * o.m00 + m11 * o.m10, m10 * o.m01 + m11 * o.m11, m10 * o.m02 + m11 * o.m12 + m12};
}

GuiMatrix Gui::matrix() { return State().matrix; }
void Gui::SetMatrix(const GuiMatrix& m) { State().matrix = m; }
Color Gui::color() { return State().color; }
void Gui::SetColor(Color c) { State().color = c; }
Color Gui::contentColor() { return State().contentColor; }
void Gui::SetContentColor(Color c) { State().contentColor = c; }

void Gui::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    GuiState& s = State();
    s.matrix = AroundPivot(GuiMatrix::Scale(scale), pivot) * s.matrix;
}

void Gui::RotateAroundPivot(float degrees, Vector2 pivot) {
    GuiState& s = State();
    s.matrix = AroundPivot(GuiMatrix::Rotate(degrees), pivot) * s.matrix;
}

void Gui::DrawTexture(Rect position, std::shared_ptr<const Texture> texture) {
    if (!Graphics::InImmediateDrawPass()) {
        Log::Error("Gui::DrawTexture called outside the immediate drawing pass; nothing drawn");
        return;
    }
    GuiState& s = State();
    s.draws.push_back({Time::FrameCount(), s.matrix, s.color, position, std::move(texture)});
}

const std::vector<Gui::Draw>& Gui::Draws() { return State().draws; }

// Also drops the content colour, which a new frame keeps.
void Gui::ResetForTests() { State() = GuiState{}; }

}  // namespace eng
