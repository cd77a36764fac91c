/*
 * Advances a clock by frame time and sends each sorted mark it reaches to a callback, one index
 * holding the place between frames.
 */
#include "platform/engine/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace eng {

void PlayableDirector::SetMarkers(std::vector<Marker> list) {
    // Equal times keep their list order; Update stops at the first mark still ahead, so it relies
    // on this sort.
    std::stable_sort(list.begin(), list.end(), [](const Marker& a, const Marker& b) { return a.time < b.time; });
    markers = std::move(list);
}

void PlayableDirector::Play() {
    playing = true;
    clock = 0.f;
    next = 0;
}

void PlayableDirector::Stop() { playing = false; }

bool PlayableDirector::BindFirstOutputOf(const std::string& targetType, Component* binding) {
    for (Output& output : outputs)
        if (output.targetType == targetType) {
            output.binding = binding;
            return true;
        }
    return false;
}

void PlayableDirector::Update() {
    if (!playing) return;
    clock += Time::DeltaTime();
    // A receiver may stop or restart the play; each mark is taken before it is sent.
    while (playing && next < markers.size() && markers[next].time <= clock) {
        // Copied, since the receiver may replace the marks while it runs.
        const std::string name = markers[next++].name;
        if (onMarker) onMarker(name);
    }
    // Marks past the duration prolong the play: with duration 2 and a last mark at 3, it ends at
    // 3.
    if (playing && clock >= duration && next >= markers.size()) playing = false;
}

}  // namespace eng
