#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "devtools/replay/VirtualKeyBoard.h"

namespace bm {

// Records the fingers and typed field texts as an input macro while a recording runs. One per
// scene. Main thread.
class WriteReplayInputs : public eng::Component {
public:
    static constexpr float TapMovement = 50.f;     // a one-finger touch that moved more is a Swipe
    static constexpr float PinchMovement = 20.f;   // both fingers of a Pinch moved more than this
    static constexpr const char* StartToast = "Recording starts in 1 second...";
    static constexpr const char* StopToast = "Recording has being stopped";

    float actualTime = 0;   // since the last gesture line: the next Wait line
    float timer = 0;        // recorded so far
    eng::Vector2 startTouchPosition, endTouchPosition;
    eng::Vector2 touchZeroStartPos, touchOneStartPos, touchZeroEndPos, touchOneEndPos;
    bool isPinch = false;
    bool isWriting = false;
    bool IsWriteAllowed = false;   // cleared while the recorder's own panel is held
    std::string sb;
    // Holds the field whose end of edit gives the next Field line; the single instance when unset.
    eng::Ref<VirtualKeyBoard> virtualKeyboard;

    static WriteReplayInputs* Instance();
    // Raised with the whole macro after every line.
    static eng::Event<std::string>& OnWritingInputs();

    void StartRecording();   // begins 1 second of game time later
    // Begins at once, without the toast: a run that records from a frame of its own choosing, and
    // that has fixed the random draws' seeds itself.
    void BeginRecordingNow();
    void StopRecording();
    void StopRecordingAndUpload() { StopRecording(); }
    std::string GetActualTimer() const { return TimerText(timer); }
    static std::string TimerText(float seconds);   // "m:ss"

    // The distance between a finger's start and end.
    static float Movement(eng::Vector2 start, eng::Vector2 end) { return eng::Vector2::Distance(start, end); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine BeginAfterDelay();
    void Begin(bool fixSeeds);
    void WriteLine(const std::string& line);
    void WriteGesture(const std::string& line);
    void FollowSelectedField();
    void DetectPinch(int i);
    void DetectTapOrSwipe(int i);
    void StopFollowing();

    VirtualKeyBoard* Keyboard();

    eng::RoutineHandle starting;
    eng::Ref<eng::Component> followed;   // the field this recorder listens to
    eng::EventHandle fieldListener = 0;
    int format = 1;   // of the Field lines written from here on
    static inline eng::Ref<WriteReplayInputs> instance;
};

// Keeps the last recorded macro for the upload and the player. One per scene.
class SaveReplayInputs : public eng::Component {
public:
    std::string replayAsString;
    eng::DateTime dateTimeNow;   // when the kept macro's recording began
    eng::Ref<eng::GameObject> virtualKeyBoard;   // its parent is hidden at creation

    static SaveReplayInputs* Instance();
    // The kept macro; none, with the log line "Macro is Empty", when nothing was recorded.
    std::optional<std::string> GetCurrentMacro() const;
    bool IsReplayMacroEmpty() const { return replayAsString.empty(); }
    void ClearReplayMacro() { replayAsString.clear(); }
    const std::string& GetReplayAsString() const { return replayAsString; }
    void WriteReplayMacroAsString(const std::string& text) { replayAsString = text; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::EventHandle listener = 0;
    static inline eng::Ref<SaveReplayInputs> instance;
};

}  // namespace bm
