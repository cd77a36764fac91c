// The game's main room with everything loaded: the median cost of one Engine::Tick beside the
// empty frame of an engine of the same kind, and the CPU cost of the whole load from the first
// scene to the opened main room on a stepped clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Device.h"
#include "app/ScriptedPlayer.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace {

constexpr double kFrame = 1.0 / 30;

// A fresh save folder of its own for each world.
std::filesystem::path FreshSaveFolder() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() / ("bm-mainroom-bench-" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void PrepareWorld() {
    eng::Log::SetConsoleEnabled(false);
    eng::PlayerPrefs::Close();
    bm::SaveManager::ResetForTests();
    eng::Application::SetPersistentDataPath(FreshSaveFolder());
    eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
}

bool MainRoomIsOpen() {
    bm::ProjectReferencesManager* refs = bm::GlobalGameStateManager::References();
    if (refs == nullptr || refs->SceneNavigation() == nullptr) return false;
    const auto& nav = *refs->SceneNavigation();
    if (nav.busy || nav.scenesStack.empty() || nav.scenesStack.back().sceneName != "MainRoom") return false;
    bm::SceneController* c = nav.scenesStack.back().controller.Get();
    return c != nullptr && c->StateMachine()->CurrentState() == c->IdleState();
}

// Boots the game and steps until the main room has opened; answers the frames it took.
int BootToMainRoom(eng::Engine& engine) {
    bm::app::RegisterGameScenes();
    eng::SceneManager::LoadSceneAsync(0, eng::LoadSceneMode::Single);
    int frames = 0;
    while (!MainRoomIsOpen() && frames < 3000) {
        engine.Tick(kFrame);
        ++frames;
        // The built-in input would leave the room: it stays put here.
        if (auto* script = eng::GameObject::FindObjectOfType<bm::app::ScriptedPlayer>())
            script->step = bm::app::ScriptedPlayer::Step::Done;
    }
    return frames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double TimeTick(eng::Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Times frames of the loaded game; the same number of frames of an empty engine follow in the
// same run, once the game's engine is gone (an engine's statics follow the live engine).
void BM_MainRoomFrame(benchmark::State& state) {
    PrepareWorld();
    eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow(), eng::DeviceClock::UtcOffset());
    std::vector<double> room, empty;
    size_t components = 0;
    {
        eng::Engine game({.stepped = true, .stepSeconds = kFrame});
        if (BootToMainRoom(game) >= 3000) state.SkipWithError("the main room never opened");
        game.StepFor(2.0);   // the curtain's slide and the loading fade are over
        components = eng::GameObject::FindObjectsOfType<eng::Component>().size();
        for (auto _ : state) room.push_back(TimeTick(game));
    }
    eng::PlayerPrefs::Close();
    {
        eng::Engine bare({.stepped = true, .stepSeconds = kFrame});
        for (size_t i = 0; i < room.size(); ++i) empty.push_back(TimeTick(bare));
    }
    state.counters["components"] = static_cast<double>(components);
    state.counters["room_us"] = Median(room);
    state.counters["empty_us"] = Median(empty);
    state.counters["ratio"] = Median(empty) > 0 ? Median(room) / Median(empty) : 0.0;
    eng::DeviceClock::UseSystem();
}
BENCHMARK(BM_MainRoomFrame)->Iterations(2000)->Repetitions(3)->ReportAggregatesOnly(true);

// The whole load, first scene to the opened main room, on a stepped clock: CPU time per load,
// beside as many frames of an empty engine timed in the same iteration.
void BM_LoadToMainRoom(benchmark::State& state) {
    int frames = 0;
    std::vector<double> empty;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareWorld();
        eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow(), eng::DeviceClock::UtcOffset());
        state.ResumeTiming();
        {
            eng::Engine game({.stepped = true, .stepSeconds = kFrame});
            frames = BootToMainRoom(game);
        }
        state.PauseTiming();
        {
            eng::Engine bare({.stepped = true, .stepSeconds = kFrame});
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < frames; ++i) bare.Tick(kFrame);
            empty.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        eng::PlayerPrefs::Close();
        eng::DeviceClock::UseSystem();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["empty_frames_ms"] = Median(empty);
}
BENCHMARK(BM_LoadToMainRoom)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
