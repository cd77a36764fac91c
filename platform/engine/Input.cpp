/*
 * Queues injected device events in the current engine's input state and answers queries from that
 * same state. Injecting only appends, so a query sees an event once a frame has applied it, not
 * straight after the call. Keys, taps and pointer events share one queue and keep their relative
 * order; touches and shown taps each have their own. With no engine, queries quietly give neutral
 * values.
 */
#include "platform/engine/Input.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"

namespace eng {
namespace {

// A call name makes a missing engine an error in the log; nullptr keeps it quiet, as suits queries
// polled every frame.
detail::InputState* State(const char* what) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) {
        if (what != nullptr) Log::Error(std::string("Input::") + what + " needs a running engine");
        return nullptr;
    }
    return &s->input;
}

}  // namespace

void Input::InjectBackKey() {
    // Pending is filled by position here and below: back key, point, move flag, then 1 for press
    // or -1 for release. Reordering its fields would change what these calls mean.
    if (auto* in = State("InjectBackKey")) in->queue.push_back({true, {}});
}

void Input::InjectKey(char key) {
    if (key == 0) return;
    if (auto* in = State("InjectKey")) {
        detail::InputState::Pending pending;
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char. GetKeyDown folds case the same way, so 'a' and 'A' match.
        pending.key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
        in->queue.push_back(pending);
    }
}

void Input::InjectTap(float x, float y) {
    if (auto* in = State("InjectTap")) in->queue.push_back({false, {x, y}});
}

void Input::InjectPointerMove(float x, float y) {
    if (auto* in = State("InjectPointerMove")) in->queue.push_back({false, {x, y}, true});
}

void Input::InjectPointerDown(float x, float y) {
    if (auto* in = State("InjectPointerDown")) in->queue.push_back({false, {x, y}, false, 1});
}

void Input::InjectPointerUp(float x, float y) {
    if (auto* in = State("InjectPointerUp")) in->queue.push_back({false, {x, y}, false, -1});
}

bool Input::GetPointerDown() {
    const auto* in = State(nullptr);
    return in != nullptr && in->pointerWentDown;
}

bool Input::GetPointerUp() {
    const auto* in = State(nullptr);
    return in != nullptr && in->pointerWentUp;
}

bool Input::GetPointerHeld() {
    const auto* in = State(nullptr);
    return in != nullptr && in->pointerHeld;
}

Vector2 Input::PointerPosition() {
    const auto* in = State(nullptr);
    return in != nullptr ? in->pointer : Vector2{};
}

bool Input::GetBackKeyDown() {
    const auto* in = State(nullptr);
    return in != nullptr && in->backKeyDown;
}

bool Input::GetKeyDown(char key) {
    const auto* in = State(nullptr);
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    return in != nullptr && in->keysDown.find(upper) != std::string::npos;
}

int Input::TapCount() {
    const auto* in = State(nullptr);
    return in != nullptr ? static_cast<int>(in->taps.size()) : 0;
}

Vector2 Input::GetTap(int index) {
    const auto* in = State(nullptr);
    // The check is made on the signed index, before the cast could turn -1 into a huge one.
    if (in == nullptr || index < 0 || index >= static_cast<int>(in->taps.size())) return {};
    return in->taps[static_cast<size_t>(index)];
}

void Input::InjectTouchDown(int fingerId, float x, float y) {
    // The last value is the kind: 1 down, 0 move, -1 up. ApplyTouches treats a down for a finger
    // already on the screen as a move.
    if (auto* in = State("InjectTouchDown")) in->touchQueue.push_back({fingerId, {x, y}, 1});
}

void Input::InjectTouchMove(int fingerId, float x, float y) {
    // Has no effect if the finger is not down when the queue is applied.
    if (auto* in = State("InjectTouchMove")) in->touchQueue.push_back({fingerId, {x, y}, 0});
}

void Input::InjectTouchUp(int fingerId, float x, float y) {
    if (auto* in = State("InjectTouchUp")) in->touchQueue.push_back({fingerId, {x, y}, -1});
}

void Input::ShowTap(float x, float y) {
    if (auto* in = State(nullptr)) in->shownTaps.push_back({x, y});   // without an engine nobody watches
}

int Input::TouchCount() {
    const auto* in = State(nullptr);
    return in != nullptr ? static_cast<int>(in->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    const auto* in = State(nullptr);
    if (in == nullptr || index < 0 || index >= static_cast<int>(in->touches.size())) return {};
    return in->touches[static_cast<size_t>(index)];
}

Event<>& Input::BackKeyPressed() {
    // A reference must be returned even without an engine. Handlers added to this one do not carry
    // over to an engine started later.
    static Event<> orphan;   // no engine: handlers go nowhere
    auto* in = State("BackKeyPressed");
    return in != nullptr ? in->backKeyPressed : orphan;
}

Event<float, float>& Input::Tapped() {
    static Event<float, float> orphan;
    auto* in = State("Tapped");
    return in != nullptr ? in->tapped : orphan;
}

}  // namespace eng
