// The game's main room as a returning player opens it. A first launch plays a new save's whole road
// with the built-in player, as `make run` does; every measured launch after it is a process of its
// own on a copy of that save, which boots to the opened main room, with the built-in player put
// down. Two figures, each beside a baseline of the same run:
//   - one idle frame of the room, beside a plain loop making as many virtual calls as the room has
//     components, with the SQLite statements run in those frames counted, and the cost of each
//     object added to the room without an Update;
//   - the CPU time of the load from the first scene to the opened room, beside as many frames of
//     an empty engine;
//   - one idle frame of the conversations scene with a dialogue log of 200 rows laid out, beside
//     the idle main-room frame of the same launch.
// A launch that does not reach the room fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Device.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "narrative/conversations/ConversationsScrollerController.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "app/ScriptedPlayer.h"
#include "bench/BenchSupport.h"
#include "bench/SqliteStatements.h"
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

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;
constexpr int kRoomFrames = 2000;
constexpr int kMaxLoadFrames = 3000;
constexpr int kIdleObjects = 1000;

std::string failure;   // the first launch that went wrong fails the program
fs::path madeSave;     // removed at the end

// ---- launches ----

// A returning player's save: made once, by the first launch, in a process of its own.
const fs::path& ReturningSave() {
    static const fs::path save = [] {
        madeSave = benchsupport::FreshFolder("bm-mainroom-save");
        const auto first = benchsupport::InChild<benchsupport::ChildResult>([](benchsupport::ChildResult& r) {
            if (const std::string problem = benchsupport::PlayNewSaveRoad(madeSave); !problem.empty()) r.Fail(problem);
        });
        if (first.Failed()) {
            std::fprintf(stderr, "MainRoomBench: the first launch failed: %s\n", first.error);
            return fs::path();
        }
        return madeSave;
    }();
    return save;
}

// What a measured launch sends back to this process.
struct LaunchResult : benchsupport::ChildResult {
    int components = 0;
    int frames = 0;
    double roomUs = 0;
    double plainUs = 0;
    double statementsPerFrame = 0;
    double idleObjectNs = 0;
    double loadCpuMs = 0;
    double emptyCpuMs = 0;
    double conversationsUs = 0;
    int logRows = 0;
    int settleFrames = 0;
};

// Runs `measure` in a launch of its own on a fresh copy of the returning save.
template <class Measure>
LaunchResult Launch(Measure measure) {
    const fs::path& save = ReturningSave();
    if (save.empty()) {
        LaunchResult result;
        result.Fail("no returning player's save: the first launch failed");
        return result;
    }
    const fs::path copy = benchsupport::FreshFolder("bm-mainroom-launch");
    fs::copy(save, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const LaunchResult result = benchsupport::InChild<LaunchResult>([&](LaunchResult& r) { measure(copy, r); });
    std::error_code ec;
    fs::remove_all(copy, ec);
    return result;
}

bool MainRoomIsOpen() {
    bm::ProjectReferencesManager* refs = bm::GlobalGameStateManager::References();
    if (refs == nullptr || refs->SceneNavigation() == nullptr) return false;
    const auto& nav = *refs->SceneNavigation();
    if (nav.busy || nav.scenesStack.empty() || nav.scenesStack.back().sceneName != "MainRoom") return false;
    bm::SceneController* c = nav.scenesStack.back().controller.Get();
    return c != nullptr && c->StateMachine()->CurrentState() == c->IdleState();
}

void PrepareLaunch(const fs::path& save) {
    eng::Log::SetConsoleEnabled(false);
    benchsupport::CountSqliteStatements();
    eng::Application::SetPersistentDataPath(save);
    eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
    // The player comes back ten minutes after the first launch began.
    eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow() + eng::TimeSpan(0, 10, 0), eng::DeviceClock::UtcOffset());
}

// Boots the game and steps until the main room is open; the frames it took, or -1. The built-in
// player is put down as soon as it exists: the room is left alone, as a phone's player leaves it.
int BootToMainRoom(eng::Engine& engine) {
    bm::app::RegisterGameScenes();
    eng::SceneManager::LoadSceneAsync(0, eng::LoadSceneMode::Single);
    for (int frames = 0; frames < kMaxLoadFrames; ++frames) {
        if (MainRoomIsOpen()) return frames;
        engine.Tick(kFrame);
        for (bm::app::ScriptedPlayer* player : eng::GameObject::FindObjectsOfType<bm::app::ScriptedPlayer>())
            player->SetEnabled(false);
    }
    return -1;
}

bool Fail(LaunchResult& r, const std::string& what) {
    r.Fail(what);
    return false;
}

// The room was opened as a returning player's: the onboarding is behind them.
bool OpenedAsReturningPlayer(LaunchResult& r, int frames) {
    if (frames < 0) return Fail(r, "the main room never opened within " + std::to_string(kMaxLoadFrames) + " frames");
    if (eng::PlayerPrefs::GetInt(bm::GlobalGameStateManager::TutorialFinishedKey, 0) == 0)
        return Fail(r, "the save is not a returning player's: the onboarding is not finished");
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The baseline: as many components' worth of virtual calls through a list of pointers, two
// concrete kinds behind one interface so the calls stay indirect.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : Plain {
    void Update() override { angle += 1.f; }
    float angle = 0.f;
};
struct PlainCounter final : Plain {
    void Update() override { ++ticks; }
    int64_t ticks = 0;
};

class PlainLoop {
public:
    explicit PlainLoop(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (i % 2 == 0) owned.push_back(std::make_unique<PlainSpinner>());
            else owned.push_back(std::make_unique<PlainCounter>());
            calls.push_back(owned.back().get());
        }
    }
    double TimeUs() {
        const auto t0 = Clock::now();
        for (Plain* p : calls) p->Update();
        benchmark::ClobberMemory();
        return MicrosSince(t0);
    }

private:
    std::vector<std::unique_ptr<Plain>> owned;
    std::vector<Plain*> calls;
};

// A component the room gains without an Update of its own.
class Still final : public eng::Component {};

double TimeTick(eng::Engine& engine) {
    const auto t0 = Clock::now();
    engine.Tick(kFrame);
    return MicrosSince(t0);
}

void MeasureRoomFrames(const fs::path& save, LaunchResult& r) {
    PrepareLaunch(save);
    eng::Engine game({.stepped = true, .stepSeconds = kFrame});
    if (!OpenedAsReturningPlayer(r, BootToMainRoom(game))) return;
    // The curtain's slide, the loading fade and the save's write-back of what the load changed (3 s
    // after its last change) are over.
    game.StepFor(6.0);
    if (!MainRoomIsOpen()) return void(Fail(r, "the main room closed by itself"));
    r.components = static_cast<int>(eng::GameObject::FindObjectsOfType<eng::Component>().size());
    PlainLoop plain(static_cast<size_t>(r.components));

    std::vector<double> room, loop;
    const int64_t statementsBefore = benchsupport::StatementsRun().load();
    for (int i = 0; i < kRoomFrames; ++i) {
        room.push_back(TimeTick(game));
        loop.push_back(plain.TimeUs());
    }
    r.statementsPerFrame = static_cast<double>(benchsupport::StatementsRun().load() - statementsBefore) / kRoomFrames;
    r.frames = kRoomFrames;
    r.roomUs = Median(room);
    r.plainUs = Median(loop);

    // Objects that only sit in the room: each should cost the frame nothing.
    eng::GameObject* shelf = eng::GameObject::Create("IdleObjects");
    for (int i = 0; i < kIdleObjects; ++i) eng::GameObject::Create("Idle" + std::to_string(i), shelf)->AddComponent<Still>();
    game.StepFor(0.5);
    std::vector<double> crowded;
    for (int i = 0; i < kRoomFrames / 4; ++i) crowded.push_back(TimeTick(game));
    r.idleObjectNs = (Median(crowded) - r.roomUs) * 1e3 / kIdleObjects;
    if (!MainRoomIsOpen()) Fail(r, "the main room closed while it was measured");
}

// Ten rows a day: the usual log is 20 days (200 rows), the long one 200 (2,000 rows).
constexpr int kLogDays = 20;
constexpr int kLongLogDays = 200;

bm::ConversationsSceneController* ConversationsScene() {
    return eng::GameObject::FindObjectOfType<bm::ConversationsSceneController>();
}

bool ConversationsIdle() {
    bm::ConversationsSceneController* scene = ConversationsScene();
    return scene != nullptr && scene->StateMachine()->CurrentState() == scene->IdleState();
}

// A played record of `days` days, one conversation each, and a log of ten rows a day: its title,
// seven lines, the answer and the separator.
void FillLog(bm::ConversationsManager& manager, bm::ConversationsScrollerController& log, int days) {
    manager.saveData.conversationDays.clear();
    log.conversationLog.clear();
    for (int d = 1; d <= days; ++d) {
        bm::ConversationDay day;
        day.DayNumber = d;
        day.ConversationNumber = 2;
        day.AddChoice(1, "A", "Conv_D1_C1_AnswerA");
        manager.saveData.conversationDays.push_back(day);
        bm::Conversation conversation;
        conversation.ConversationNumber = 1;
        conversation.Dialogues.push_back({"conversations_day_title", bm::DialogueType::DayTitle, d, 1, 0});
        for (int i = 0; i < 7; ++i) conversation.Dialogues.push_back({"Conv_D1_C1_ReplyA", bm::DialogueType::PPDialogue, d, 1, 0});
        conversation.Dialogues.push_back({"Conv_D1_C1_Answer", bm::DialogueType::PlayerAnswer, 1, 1, 0});
        conversation.Dialogues.push_back({"", bm::DialogueType::Separator, d, 1, 0});
        log.conversationLog.push_back({d, {conversation}});
    }
}

void MeasureConversationsFrames(const fs::path& save, LaunchResult& r, int days) {
    PrepareLaunch(save);
    eng::Engine game({.stepped = true, .stepSeconds = kFrame});
    if (!OpenedAsReturningPlayer(r, BootToMainRoom(game))) return;
    game.StepFor(2.0);
    std::vector<double> room;
    for (int i = 0; i < kRoomFrames / 4; ++i) room.push_back(TimeTick(game));
    r.roomUs = Median(room);

    bm::ProjectReferencesManager* refs = bm::GlobalGameStateManager::References();
    refs->SceneNavigation()->LoadRootScene(bm::ConversationsSceneController::SceneName);
    // Whatever plays (the day or the miscellaneous chat) is tapped through to its end.
    for (int frame = 0; frame < kMaxLoadFrames && !ConversationsIdle(); ++frame) {
        if (frame % 10 == 0)
            if (eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog())
                if (auto* input = dialog->gameObject()->GetComponent<eng::DialogInput>()) input->Tap();
        if (auto* menu = eng::MenuDialog::ActiveMenuDialog(); menu != nullptr && !menu->Options().empty()) menu->Choose(0);
        game.Tick(kFrame);
    }
    if (!ConversationsIdle()) return void(Fail(r, "the conversations scene never came to its idle state"));
    auto* manager = dynamic_cast<bm::ConversationsManager*>(refs->Conversations());
    bm::ConversationsScrollerController* log = ConversationsScene()->Scroller();
    if (manager == nullptr || log == nullptr) return void(Fail(r, "the conversations scene has no progress or no log"));
    FillLog(*manager, *log, days);
    log->RefreshScrollerData();
    // Frames until both layout passes are done.
    for (r.settleFrames = 0; r.settleFrames < kMaxLoadFrames && (log->CalculateLayout() || log->SecondReload()); ++r.settleFrames)
        game.Tick(kFrame);
    game.StepFor(3.0);   // the rewards popup's arrival
    r.logRows = static_cast<int>(log->DialogueLog().size());
    if (log->CalculateLayout() || log->SecondReload()) return void(Fail(r, "the log was not laid out"));
    std::vector<double> frames;
    for (int i = 0; i < kRoomFrames / 4; ++i) frames.push_back(TimeTick(game));
    r.conversationsUs = Median(frames);
    r.frames = kRoomFrames / 4;
}

void MeasureLoad(const fs::path& save, LaunchResult& r) {
    PrepareLaunch(save);
    int frames = -1;
    const double t0 = CpuMs();
    {
        eng::Engine game({.stepped = true, .stepSeconds = kFrame});
        frames = BootToMainRoom(game);
        r.loadCpuMs = CpuMs() - t0;
        if (!OpenedAsReturningPlayer(r, frames)) return;
        game.Pause(true);
        game.Quit();
    }
    eng::PlayerPrefs::Close();
    r.frames = frames;
    eng::Engine bare({.stepped = true, .stepSeconds = kFrame});
    const double t1 = CpuMs();
    for (int i = 0; i < frames; ++i) bare.Tick(kFrame);
    r.emptyCpuMs = CpuMs() - t1;
}

// One launch per iteration: `measure` runs in it, `report` turns its result into the figures.
template <class Measure, class ReportFigures>
void RunLaunches(benchmark::State& state, Measure measure, ReportFigures report) {
    for (auto _ : state) {
        const LaunchResult r = Launch(measure);
        if (r.Failed()) {
            if (failure.empty()) failure = r.error;
            state.SkipWithError(r.error);
            return;
        }
        report(r);
    }
}

void BM_MainRoomFrame(benchmark::State& state) {
    RunLaunches(state, MeasureRoomFrames, [&state](const LaunchResult& r) {
        state.SetIterationTime(r.roomUs * 1e-6);
        state.counters["components"] = r.components;
        state.counters["room_us"] = r.roomUs;
        state.counters["plain_us"] = r.plainUs;
        state.counters["ratio"] = r.plainUs > 0 ? r.roomUs / r.plainUs : 0.0;
        state.counters["sqlite_statements_per_frame"] = r.statementsPerFrame;
        state.counters["idle_object_ns"] = r.idleObjectNs;
    });
}
BENCHMARK(BM_MainRoomFrame)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadToMainRoom(benchmark::State& state) {
    RunLaunches(state, MeasureLoad, [&state](const LaunchResult& r) {
        state.SetIterationTime(r.loadCpuMs * 1e-3);
        state.counters["frames"] = r.frames;
        state.counters["load_cpu_ms"] = r.loadCpuMs;
        state.counters["empty_frames_cpu_ms"] = r.emptyCpuMs;
    });
}
BENCHMARK(BM_LoadToMainRoom)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ConversationsFrame(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const auto measure = [days](const fs::path& save, LaunchResult& r) { MeasureConversationsFrames(save, r, days); };
    RunLaunches(state, measure, [&state](const LaunchResult& r) {
        state.SetIterationTime(r.conversationsUs * 1e-6);
        state.counters["log_rows"] = r.logRows;
        state.counters["settle_frames"] = r.settleFrames;
        state.counters["conversations_us"] = r.conversationsUs;
        state.counters["room_us"] = r.roomUs;
        state.counters["ratio"] = r.roomUs > 0 ? r.conversationsUs / r.roomUs : 0.0;
    });
}
BENCHMARK(BM_ConversationsFrame)->Arg(kLogDays)->Arg(kLongLogDays)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!madeSave.empty()) fs::remove_all(madeSave, ec);
    if (!failure.empty()) {
        std::fprintf(stderr, "MainRoomBench FAILED: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
