#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/Input.h"

namespace eng {
namespace detail {

namespace {

// The shown finger lifts the frame after a tap put it down; the next waiting tap puts it down once
// it is gone, so the taps never share a frame.
void ShowTaps(InputState& in) {
    const auto shown = std::find_if(in.touches.begin(), in.touches.end(), [](const Touch& t) { return t.fingerId == Input::ShownFingerId; });
    if (in.shownTapDown) {
        in.shownTapDown = false;
        if (shown != in.touches.end()) shown->phase = TouchPhase::Ended;
        return;
    }
    if (in.shownTaps.empty() || shown != in.touches.end()) return;
    in.touches.push_back({Input::ShownFingerId, in.shownTaps.front(), {}, TouchPhase::Began});
    in.shownTaps.pop_front();
    in.shownTapDown = true;
}

}  // namespace

void ApplyTouches(InputState& in) {
    // Fingers that lifted last frame are gone; the others stay where they were until they move.
    std::erase_if(in.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : in.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto events = std::move(in.touchQueue);
    in.touchQueue.clear();
    for (const InputState::PendingTouch& e : events) {
        auto it = std::find_if(in.touches.begin(), in.touches.end(), [&e](const Touch& t) { return t.fingerId == e.finger; });
        if (e.kind > 0 && (it == in.touches.end() || it->phase == TouchPhase::Ended)) {
            if (it != in.touches.end()) in.touches.erase(it);
            in.touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
            if (in.primaryFinger < 0 && !e.shown) {
                in.primaryFinger = e.finger;
                in.pointer = e.position;
                in.pointerWentDown = true;
                in.pointerHeld = true;
            }
            continue;
        }
        if (it == in.touches.end() || it->phase == TouchPhase::Ended) continue;   // a finger that is not down
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (e.kind < 0) it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        if (e.finger == in.primaryFinger && !e.shown) {
            in.pointer = e.position;
            if (e.kind < 0) {
                in.pointerWentUp = true;
                in.pointerHeld = false;
                in.primaryFinger = -1;
            }
        }
    }
    ShowTaps(in);
}

}  // namespace detail
}  // namespace eng
