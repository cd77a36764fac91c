#include "devtools/replay/ReadReplayInputs.h"

#include <algorithm>
#include <cmath>

#include "devtools/RirezururizediCheats.h"
#include "devtools/replay/VirtualKeyBoard.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"

namespace bm {

using Kind = InputMacro::Action::Kind;

namespace {

struct Lift {
    int finger = 0;
    eng::Vector2 at;
};

// World taps whose finger lifts with the frame after its press reached the screen, whichever player
// made them: a player that updates after the one that tapped, in the tap's frame, leaves it down.
std::vector<Lift>& Lifts() {
    static std::vector<Lift> lifts;
    return lifts;
}

[[maybe_unused]] const bool liftsReset = eng::ProcessState::AddReset("ReadReplayInputs lifts", [] { Lifts().clear(); });

}  // namespace

ReadReplayInputs* ReadReplayInputs::Instance() {
    if (!instance) instance = eng::FindObjectOfType<ReadReplayInputs>();
    return instance.Get();
}

eng::Event<bool>& ReadReplayInputs::OnReading() {
    static eng::Event<bool> event;
    return event;
}

bool ReadReplayInputs::StartReadingFile(const std::string& macro) {
    InputMacro::Checked checked = InputMacro::Check(macro);
    if (!checked.Ok()) {
        eng::Log::Error("The macro can not be played: " + checked.error);
        eng::NativeUi::Current()->Toast("The macro can not be played: " + checked.error, true);
        return false;
    }
    if (isReadAllowed) StopReadingFile();
    FixSeeds();
    eng::NativeUi::Current()->Toast(PlayingToast, true);
    actions = std::move(checked.actions);
    pc = 0;
    loops.clear();
    steps = 0;
    waitUntil = -1;
    drags.clear();
    isReadAllowed = true;
    Play();
    if (isReadAllowed) OnReading().Invoke(true);
    return true;
}

void ReadReplayInputs::StopReadingFile() {
    eng::NativeUi::Current()->Toast(StoppedToast, true);
    // A finger held by a drag that is cut short is lifted where it is.
    if (!dragReleased)
        for (const Drag& drag : drags) eng::Input::InjectTouchUp(drag.finger, drag.current.x, drag.current.y);
    drags.clear();
    const bool was = isReadAllowed;
    isReadAllowed = false;
    pc = 0;
    loops.clear();
    waitUntil = -1;
    if (was) OnReading().Invoke(false);
}

bool ReadReplayInputs::ReadCurrentMacro() {
    const SaveReplayInputs* kept = SaveReplayInputs::Instance();
    const auto macro = kept ? kept->GetCurrentMacro() : std::nullopt;
    if (!macro) {
        eng::NativeUi::Current()->Toast(InputMacro::EmptyMacroError, false);
        return false;
    }
    return StartReadingFile(*macro);
}

void ReadReplayInputs::Test() { RirezururizediCheats::ShowPointers(false); }

void ReadReplayInputs::TapAt(int finger, eng::Vector2 position) {
    // An interface element takes the tap at once, so that taps played in one frame each reach
    // what they hit; a tap on no element goes to the world as an injected finger.
    eng::GameObject* element = eng::EventSystem::InputAllowed() ? eng::InterfaceScreen::ElementAt(position) : nullptr;
    if (element == nullptr) {
        LiftWorldTaps(true);   // a finger still down from the last tap lifts first
        eng::Input::InjectTouchDown(finger, position.x, position.y);
        Lifts().push_back({finger, position});
        VirtualKeyBoard::Instance()->FollowSelectedField();
        return;
    }
    // What was hit hands the tap to the first object up from it that hears the pointer, as a
    // button's label passes it to its button.
    eng::GameObject& target = eng::PointerEvents::PressTarget(*element);
    eng::PointerEventData data(position, finger);
    data.pressPosition = position;
    data.pointerPress = &target;
    data.rawPointerPress = element;
    const eng::Ref<eng::GameObject> alive(&target);
    eng::PointerEvents::Down(target, data);
    if (alive) eng::PointerEvents::Up(target, data);
    if (alive && eng::PointerEvents::ReleaseReaches(target, eng::InterfaceScreen::ElementAt(position))) eng::PointerEvents::Click(target, data);
    VirtualKeyBoard::Instance()->FollowSelectedField();
}

uint32_t ReadReplayInputs::SeedFor(std::string_view save, const eng::DateTime& clock) {
    // FNV-1a over the save and the day number, folded to 32 bits.
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : save) mix(static_cast<uint8_t>(c));
    const int64_t day = clock.Ticks() / eng::TimeSpan::TicksPerDay;
    for (int i = 0; i < 8; ++i) mix(static_cast<uint8_t>(static_cast<uint64_t>(day) >> (8 * i)));
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

void ReadReplayInputs::FixSeeds() {
    const uint32_t seed = SeedFor(SaveManager::MakeBackup(), NTimeManager::CurrentTime());
    eng::Random::InitState(seed);
    eng::Log::Info("Replay draws from the seed " + std::to_string(seed));
}

int64_t ReadReplayInputs::WaitMilliseconds(float seconds) {
    return static_cast<int64_t>(std::trunc(static_cast<double>(seconds) * 1000.0));
}

void ReadReplayInputs::LiftWorldTaps(bool all) {
    const auto onScreen = [](int finger) {
        for (int i = 0; i < eng::Input::TouchCount(); ++i)
            if (const eng::Touch touch = eng::Input::GetTouch(i); touch.fingerId == finger)
                return touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Canceled;
        return false;
    };
    std::erase_if(Lifts(), [all, &onScreen](const Lift& lift) {
        if (!all && !onScreen(lift.finger)) return false;
        eng::Input::InjectTouchUp(lift.finger, lift.at.x, lift.at.y);
        return true;
    });
}

void ReadReplayInputs::Update() {
    LiftWorldTaps();
    if (!isReadAllowed) return;
    if (!drags.empty()) {
        if (!StepDrags()) return;
        ++pc;
    } else if (waitUntil >= 0) {
        if (eng::Time::TimeSinceStartup() < waitUntil) return;
        waitUntil = -1;
        ++pc;
    }
    Play();
}

void ReadReplayInputs::Play() {
    while (isReadAllowed) {
        if (pc >= actions.size()) {
            StopReadingFile();
            return;
        }
        if (++steps > MaxSteps) {
            eng::Log::Error("The macro played more than " + std::to_string(MaxSteps) + " lines and was stopped");
            StopReadingFile();
            return;
        }
        if (!Handle(actions[pc])) return;
    }
}

eng::Vector2 ReadReplayInputs::Point(const InputMacro::Action& action, size_t first) const {
    return InputMacro::Rescale({action.numbers[first], action.numbers[first + 1]}, widthSaved, heightSaved, eng::Screen::width(),
                               eng::Screen::height());
}

size_t ReadReplayInputs::MatchingEnd(size_t whileAt) const {
    int depth = 0;
    for (size_t i = whileAt; i < actions.size(); ++i) {
        if (actions[i].kind == Kind::While) ++depth;
        if (actions[i].kind == Kind::End && --depth == 0) return i;
    }
    return actions.size();   // the check has made sure it is there
}

bool ReadReplayInputs::Handle(const InputMacro::Action& action) {
    switch (action.kind) {
        case Kind::Resolution:
            widthSaved = static_cast<int>(action.numbers[0]);
            heightSaved = static_cast<int>(action.numbers[1]);
            if (!InputMacro::SameAspect(widthSaved, heightSaved, eng::Screen::width(), eng::Screen::height()))
                eng::Screen::SetResolution(widthSaved, heightSaved);
            break;
        case Kind::Wait: {
            // Frame times are whole microseconds and a recorded wait is a sum of float frame times,
            // so a wait of exactly n frames can come out a microsecond longer than n frames take; a
            // tenth of a millisecond of slack keeps it at n frames on every replay.
            constexpr double Slack = 1e-4;
            waitUntil = eng::Time::TimeSinceStartup() + static_cast<double>(WaitMilliseconds(action.numbers[0])) / 1000.0 - Slack;
            return false;
        }
        case Kind::Tap: TapAt(0, Point(action, 0)); break;
        case Kind::Swipe:
            StartDrags({{0, Point(action, 0), Point(action, 2)}});
            return false;
        case Kind::Pinch:
            StartDrags({{0, Point(action, 0), Point(action, 2)}, {1, Point(action, 4), Point(action, 6)}});
            return false;
        case Kind::Field: {
            const VirtualKeyBoard* keyboard = VirtualKeyBoard::Instance();
            eng::TextEntry* followed = keyboard->legacyField ? static_cast<eng::TextEntry*>(keyboard->legacyField.Get())
                                       : keyboard->gtxField  ? keyboard->gtxField.Get()
                                                             : SelectedInputField::Find(true).Entry();
            if (followed == nullptr) {
                eng::Log::Warning("Replay: no input field is selected for a Field line");
                break;
            }
            // The recorded line was written when the edit ended; what the game does then happens here.
            followed->SetText(action.text);
            if (followed->IsFocused()) followed->Deselect();
            else followed->onEndEdit.Invoke(followed->text);
            break;
        }
        case Kind::Format:
        case Kind::Device: break;   // read with the whole macro
        case Kind::While: {
            // A count of n plays the block n times (0 plays it once).
            const int count = std::max(1, static_cast<int>(action.numbers[0]));
            loops.push_back({pc, count});
            break;
        }
        case Kind::End: {
            Loop& loop = loops.back();
            if (--loop.remaining > 0) {
                pc = loop.whileAt + 1;
                return true;
            }
            loops.pop_back();
            break;
        }
    }
    ++pc;
    return true;
}

void ReadReplayInputs::StartDrags(std::vector<Drag> fingers) {
    drags = std::move(fingers);
    dragElapsed = 0;
    dragReleased = false;
    for (const Drag& drag : drags) eng::Input::InjectTouchDown(drag.finger, drag.current.x, drag.current.y);
}

bool ReadReplayInputs::StepDrags() {
    if (dragElapsed < DragSeconds) {
        const float t = std::clamp(dragElapsed / DragSeconds, 0.f, 1.f);
        dragElapsed += eng::Time::DeltaTime();
        for (Drag& drag : drags) {
            drag.current = drag.current + (drag.end - drag.current) * t;
            eng::Input::InjectTouchMove(drag.finger, drag.current.x, drag.current.y);
        }
        return false;
    }
    if (!dragReleased) {
        // The lift reaches the interface with the next frame's input; the next line waits for it.
        for (const Drag& drag : drags) eng::Input::InjectTouchUp(drag.finger, drag.current.x, drag.current.y);
        dragReleased = true;
        return false;
    }
    drags.clear();
    return true;
}

void ReadReplayInputs::OnDestroy() {
    if (isReadAllowed) StopReadingFile();
    LiftWorldTaps(true);
    if (instance.Get() == this) instance = nullptr;
}

float PanZoom::Zoomed(float size, eng::Vector2 p0, eng::Vector2 d0, eng::Vector2 p1, eng::Vector2 d1, float min, float max) {
    const float before = eng::Vector2::Distance(p0 - d0, p1 - d1);
    const float now = eng::Vector2::Distance(p0, p1);
    return std::clamp(size - (now - before) * 0.01f, min, max);
}

void PanZoom::Update() {
    // The replay's fingers are the engine's injected ones, so one reading serves both.
    if (eng::Input::TouchCount() != 2) return;
    eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) return;
    const eng::Touch a = eng::Input::GetTouch(0), b = eng::Input::GetTouch(1);
    camera->orthographicSize = Zoomed(camera->orthographicSize, a.position, a.deltaPosition, b.position, b.deltaPosition, zoomOutMin, zoomOutMax);
}

}  // namespace bm
