#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/replay/InputMacro.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bm {

// Plays an input macro on the engine's injected fingers, rescaled from the recorded display to this
// one. A macro is checked whole before its first touch; waits run on game time, a drag lasts
// DragSeconds and the engine's shared random draws restart from a seed fixed by the save and the
// game clock's day, so a replay on the stepped clock repeats exactly. One per scene. Main thread.
class ReadReplayInputs : public eng::Component {
public:
    static constexpr float DragSeconds = 1.f;
    // A bound on the lines one replay plays, however its loops nest.
    static constexpr int64_t MaxSteps = 1'000'000;
    static constexpr const char* PlayingToast = "Replay is playing";
    static constexpr const char* StoppedToast = "Replay has ended / stopped";

    int widthSaved = 0, heightSaved = 0;   // the recorded display, from the last Resolution line

    static ReadReplayInputs* Instance();
    // Raised with true when a replay starts and false when it stops.
    static eng::Event<bool>& OnReading();

    // Plays the macro; false, with a toast naming the fault and nothing injected, when it cannot be
    // played as a whole.
    bool StartReadingFile(const std::string& macro);
    void StopReadingFile();
    // The recorder's kept macro; false when there is none ("Macro is Empty").
    bool ReadCurrentMacro();
    void Test();   // shows the pointer overlay
    bool IsReading() const { return isReadAllowed; }
    int64_t StepsPlayed() const { return steps; }

    // The seed a replay draws from: the save's text and the calendar day of the game clock, so the
    // same save replayed on the same day draws the same numbers.
    static uint32_t SeedFor(std::string_view save, const eng::DateTime& clock);
    // Restarts the engine's shared random draws from the seed of the current save and game clock.
    static void FixSeeds();

    // A Wait's length in whole milliseconds, cut towards zero.
    static int64_t WaitMilliseconds(float seconds);
    // The finger presses and releases there: an interface element hears down, up and a click at
    // once; on no element the finger goes down for the world with the next frame and lifts with the
    // one after, since the world hears a press and its release in frames of their own.
    static void TapAt(int finger, eng::Vector2 position);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Drag {
        int finger = 0;
        eng::Vector2 current, end;
    };
    struct Loop {
        size_t whileAt = 0;
        int remaining = 0;
    };
    void Play();   // runs lines until one has to wait for a later frame
    bool Handle(const InputMacro::Action& action);   // false: the line waits
    // Lifts the world taps' fingers whose press has reached the screen; with `all`, every one.
    static void LiftWorldTaps(bool all = false);
    void StartDrags(std::vector<Drag> fingers);
    bool StepDrags();                                  // true when the drags have ended
    eng::Vector2 Point(const InputMacro::Action& action, size_t first) const;
    size_t MatchingEnd(size_t whileAt) const;

    bool isReadAllowed = false;
    std::vector<InputMacro::Action> actions;
    size_t pc = 0;
    std::vector<Loop> loops;
    int64_t steps = 0;
    double waitUntil = -1;   // game time at which the current Wait ends
    std::vector<Drag> drags;
    float dragElapsed = 0;
    bool dragReleased = false;
    static inline eng::Ref<ReadReplayInputs> instance;
};

// Zooms the main camera with two fingers: the replay's fingers while one plays, the real ones else.
class PanZoom : public eng::Component {
public:
    float zoomOutMin = 1;
    float zoomOutMax = 8;
    // The camera's next size for two fingers at these positions with these deltas.
    static float Zoomed(float size, eng::Vector2 p0, eng::Vector2 d0, eng::Vector2 p1, eng::Vector2 d1, float min, float max);

protected:
    void Update() override;
};

}  // namespace bm
