#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

// Plays a timeline: its clock runs on game time from Play to its duration, and each of its marks
// reaches the receiver once per play, in time order, in the frame the clock passes it (a long frame
// passes several, still in order). Its outputs are the tracks that drive scene objects, each bound
// to the object it drives.
class PlayableDirector : public Component {
public:
    struct Marker {
        float time = 0.f;
        std::string name;
    };
    struct Output {
        std::string name;
        std::string targetType;   // the kind of object the track drives
        Ref<Component> binding;
    };
    using MarkerReceiver = std::function<void(const std::string& marker)>;

    float duration = 0.f;
    std::vector<Marker> markers;   // kept in time order by SetMarkers
    std::vector<Output> outputs;
    MarkerReceiver onMarker;

    void SetMarkers(std::vector<Marker> list);
    // From the start; marks already passed in an earlier play come again.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float Time() const { return clock; }
    // Binds the first output whose target type is `targetType`; false when the timeline has none.
    bool BindFirstOutputOf(const std::string& targetType, Component* binding);

protected:
    void Update() override;

private:
    bool playing = false;
    float clock = 0.f;
    size_t next = 0;   // the first mark not yet sent in this play
};

}  // namespace eng
