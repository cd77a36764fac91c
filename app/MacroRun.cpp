/*
 * Steers a macro run frame by frame: Configure stores the mode and the text in one static Setup,
 * BuildPlayer reads it to decide which objects to create, and Update counts frames from the end of
 * the splash. A replay starts in Update at count 0, a recording in LateUpdate at count 2.
 * Configure has to come before BuildPlayer, because with Mode::None no driver is created.
 */
#include "app/MacroRun.h"

#include "app/ScriptedPlayer.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "services/splash/SplashScreenController.h"

namespace bm::app {
namespace {

struct Setup {
    MacroRun::Mode mode = MacroRun::Mode::None;
    std::string macro;
};

Setup& Current() {
    static Setup setup;
    return setup;
}

// The tap shown for a tap made in code lifts two frames after it.
constexpr int RecordingDelayFrames = 2;

}  // namespace

void MacroRun::Configure(Mode mode, std::string macro) { Current() = {mode, std::move(macro)}; }

MacroRun::Mode MacroRun::CurrentMode() { return Current().mode; }

void MacroRun::BuildPlayer() {
    eng::GameObject* object = eng::GameObject::Create("ScriptedPlayer");
    auto* builtIn = object->AddComponent<ScriptedPlayer>();
    if (Current().mode == Mode::None) return;
    // The same objects in both kinds of run, so the game's own objects come in the same order.
    builtIn->SetEnabled(false);
    auto* replay = object->AddComponent<ReadReplayInputs>();
    eng::GameObject* driver = eng::GameObject::Create("MacroRun");
    auto* recording = driver->AddComponent<WriteReplayInputs>();
    driver->AddComponent<SaveReplayInputs>();
    auto* run = driver->AddComponent<MacroRun>();
    run->scripted = builtIn;
    run->player = replay;
    run->recorder = recording;
}

std::string MacroRun::Recorded() {
    const SaveReplayInputs* kept = SaveReplayInputs::Instance();
    return kept != nullptr ? kept->GetReplayAsString() : std::string();
}

void MacroRun::Update() {
    // Once the count has started, later frames only advance it, so the block below runs once.
    if (framesSinceSplash >= 0) {
        ++framesSinceSplash;
        return;
    }
    const bool splash = eng::GameObject::FindObjectOfType<SplashScreenController>() != nullptr;
    sawSplash = sawSplash || splash;
    // Not finding a splash counts as its end only after one has been seen; before that it may
    // simply not have appeared yet.
    if (!sawSplash || splash) return;
    framesSinceSplash = 0;
    if (Current().mode == Mode::Replay) {
        eng::Log::Info("The macro plays in place of the built-in player");
        if (player) player->StartReadingFile(Current().macro);
    } else {
        ReadReplayInputs::FixSeeds();
    }
}

void MacroRun::LateUpdate() {
    // The count equals 2 in a single frame, so recording begins once. The recorder starts before
    // the player is enabled, so it is already running when the player first acts.
    if (Current().mode != Mode::Record || framesSinceSplash != RecordingDelayFrames) return;
    eng::Log::Info("The built-in player's input is recorded from here");
    if (recorder) recorder->BeginRecordingNow();
    if (scripted) scripted->SetEnabled(true);
}

}  // namespace bm::app
