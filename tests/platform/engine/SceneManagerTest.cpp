/*
 * Drives `SceneManager` frame by frame through loading, held activation, unloading, merging and
 * failing requests. Builders registered by the fixture create recorders that write their callbacks
 * into one journal, next to lines for building, loading and completion, so a test can compare the
 * order of events. Requests return an `AsyncOperation`, and progress comes from stepping the
 * engine until it is done. Other tests look at object lifetime, at routines tied to loaded
 * objects, and at which scene is active.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;
using eng::LoadSceneMode;
using eng::SceneManager;

namespace {

// Member order matters: the engine is declared last and so destroyed first, while the journal and
// the log capture that its objects may still write to are alive.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // Each scene: a root "<Name>Root" with a recorder and a child "<Name>Child" with one.
        for (const auto& [name, index] : {std::pair{"Splash", 0}, {"Loading", 1}, {"Main", 2}}) {
            // The builder runs later, when the scene is activated, so it keeps its own string copy
            // of the name and reaches the journal through the fixture.
            SceneManager::RegisterScene(name, index, [this, n = std::string(name)](eng::Scene& scene) {
                journal.push_back("build " + n + " in " + scene.name());
                auto* root = eng::GameObject::Create(n + "Root");
                root->AddComponent<Recorder>(n + "Root", &journal);
                // Passing the root as parent keeps the child out of the scene's root list, which
                // is why a loaded scene counts one root.
                eng::GameObject::Create(n + "Child", root)->AddComponent<Recorder>(n + "Child", &journal);
            });
        }
        SceneManager::sceneLoaded().Add([this](eng::Scene& s, LoadSceneMode mode) {
            journal.push_back(std::string("loaded ") + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
    }
    void TearDown() override { log->Stop(); }

    // Subscribes before any frame has run, so the completion line cannot be missed. The additive
    // default leaves the starting scene and its objects in place.
    std::shared_ptr<eng::AsyncOperation> Load(const char* name, LoadSceneMode mode = LoadSceneMode::Additive) {
        auto op = SceneManager::LoadSceneAsync(name, mode);
        op->completed.Add([this, n = std::string(name)] { journal.push_back("completed " + n); });
        return op;
    }
    // The limit of 10 frames turns an operation that never finishes into a failure instead of a
    // hang.
    void StepUntilDone(const std::shared_ptr<eng::AsyncOperation>& op) {
        ASSERT_TRUE(engine.StepUntil([&] { return op->isDone(); }, 10));
    }

    Journal journal;
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
};

TEST_F(Scenes, HeldActivationReportsPointNineAndWaitsThenFinishesAFrameAfterItIsAllowed) {
    auto op = Load("Main");
    // Must be cleared before the loading frames run; an allowed load activates by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    engine.Step();
    // Half of the 0.9 that loading can reach before activation. The further frames below bring it
    // to 0.9 and no higher while it is held.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    for (int i = 0; i < 6; ++i) engine.Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty()) << "nothing is built while held";
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);

    // With loading already complete, a single frame is enough to build the scene and finish.
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene(), SceneManager::GetSceneByName("Main"));
    EXPECT_EQ(op->scene()->buildIndex(), 2);
    EXPECT_EQ(op->scene()->rootCount(), 1);
    EXPECT_NE(eng::GameObject::Find("MainChild"), nullptr);
}

// Two loading frames, then activation in the third, with nothing holding it back.
TEST_F(Scenes, AnAllowedLoadActivatesInItsThirdFrame) {
    auto op = Load("Main");
    engine.Step();
    engine.Step();
    EXPECT_FALSE(op->isDone());
    engine.Step();
    EXPECT_TRUE(op->isDone());
}

TEST_F(Scenes, EveryAwakeOfALoadRunsBeforeAnyStartAndTheNotificationsComeBetween) {
    auto op = Load("Main");
    StepUntilDone(op);
    // One more frame leaves room for the Start calls, which come after the completion line.
    engine.Step();
    Journal firsts;
    // Update lines depend on how many frames ran, so they are dropped before the order is
    // compared.
    for (const auto& e : journal)
        if (e.find("Update") == std::string::npos) firsts.push_back(e);
    EXPECT_EQ(firsts, (Journal{"build Main in Main", "MainRoot.Awake", "MainRoot.OnEnable", "MainChild.Awake",
                               "MainChild.OnEnable", "loaded Main additive", "completed Main", "MainRoot.Start",
                               "MainChild.Start"}));
}

// The recorder is added before "MadeLater" exists. Its Awake can find that object only if Awake
// calls wait until the builder has returned.
TEST_F(Scenes, AwakeSeesEveryObjectTheBuilderMade) {
    bool sawLater = false;
    SceneManager::RegisterScene("Wired", -1, [&](eng::Scene&) {
        Hooks h;
        h.awake = [&](eng::Component&) { sawLater = eng::GameObject::Find("MadeLater") != nullptr; };
        eng::GameObject::Create("First")->AddComponent<Recorder>("First", nullptr, h);
        eng::GameObject::Create("MadeLater");
    });
    StepUntilDone(SceneManager::LoadSceneAsync("Wired", LoadSceneMode::Additive));
    EXPECT_TRUE(sawLater);
}

TEST_F(Scenes, ActivationsGoInRequestOrderAHeldLoadHoldsBackLaterOnes) {
    auto first = Load("Loading");
    first->allowSceneActivation = false;
    auto second = Load("Main");
    for (int i = 0; i < 5; ++i) engine.Step();
    // The second load is itself allowed and fully loaded, yet it waits behind the held one.
    EXPECT_FLOAT_EQ(second->progress(), 0.9f);
    EXPECT_FALSE(second->isDone());
    first->allowSceneActivation = true;
    // Releasing the first lets both activate in this one frame, still in the order they were
    // requested.
    engine.Step();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(Only(journal, "completed"), (Journal{"completed Loading", "completed Main"}));
    EXPECT_EQ(SceneManager::sceneCount(), 3);   // Untitled, Loading, Main
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Loading");
    EXPECT_EQ(SceneManager::GetSceneAt(2)->name(), "Main");
    EXPECT_EQ(SceneManager::GetSceneAt(3), nullptr);
}

TEST_F(Scenes, SingleLoadReplacesEveryLoadedSceneAndBecomesActive) {
    auto* loose = eng::GameObject::Create("Loose");
    // A `Ref` turns false once its object is destroyed, so it can be tested where the raw pointer
    // could not.
    eng::Ref<eng::GameObject> looseRef(loose);
    StepUntilDone(Load("Splash", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "additive loads leave the active scene";

    auto op = Load("Main", LoadSceneMode::Single);
    StepUntilDone(op);
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(eng::GameObject::Find("SplashRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(&SceneManager::GetActiveScene(), op->scene());
    // Exactly one entry: the replaced scene's objects are destroyed once, not again by a later
    // cleanup.
    EXPECT_EQ(Only(journal, "SplashRoot.OnDestroy").size(), 1u);
    EXPECT_EQ(eng::GameObject::Create("New")->scene(), op->scene()) << "new roots join the active scene";
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsAndIsDoneAFrameLater) {
    auto load = Load("Main");
    StepUntilDone(load);
    // Kept from the load because a lookup by name returns null after the unload, while `isLoaded`
    // is still read from the scene itself.
    eng::Scene* main = load->scene();
    eng::Ref<eng::GameObject> child(eng::GameObject::Find("MainChild"));
    ASSERT_TRUE(child);

    auto op = SceneManager::UnloadSceneAsync("Main");
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(child) << "nothing goes before the next scene-job phase";
    // The first frame destroys the objects and takes the scene off the list; the operation is
    // reported done only in the second.
    engine.Step();
    EXPECT_FALSE(child);
    EXPECT_FALSE(main->isLoaded());
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);
    EXPECT_FALSE(op->isDone());
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    // The filter leaves out Awake, Start and Update. What remains shows the child being disabled
    // before it is destroyed.
    EXPECT_EQ(Only(journal, "MainChild.On"), (Journal{"MainChild.OnEnable", "MainChild.OnDisable", "MainChild.OnDestroy"}));
}

class Looper : public eng::Component {
public:
    int steps = 0;
    // Never finishes by itself. The first increment happens as soon as the routine starts, then
    // one follows per frame, so the counter shows whether the routine is still being resumed.
    static eng::Routine Loop(int* steps) {
        for (;;) {
            ++*steps;
            co_await eng::NextFrame{};
        }
    }
};

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveUnloadsAndSingleLoadsWithTheirComponents) {
    auto* keep = eng::GameObject::Create("Keeper");
    auto* rec = keep->AddComponent<Recorder>("Keeper", &journal);
    auto* looper = keep->AddComponent<Looper>();
    looper->StartRoutine(Looper::Loop(&looper->steps));
    // Called before any load, because the single load below would otherwise destroy the object
    // with its scene.
    eng::DontDestroyOnLoad(keep);
    eng::Ref<Recorder> recRef(rec);

    StepUntilDone(Load("Splash", LoadSceneMode::Single));
    StepUntilDone(Load("Main", LoadSceneMode::Additive));
    auto unload = SceneManager::UnloadSceneAsync("Splash");
    StepUntilDone(unload);
    // Taken just before one step, so an exact rise of 1 shows that the update and the routine each
    // ran once, neither lost nor doubled by the loads.
    const int updatesBefore = rec->updates;
    const int stepsBefore = looper->steps;
    engine.Step();

    ASSERT_TRUE(recRef);
    EXPECT_EQ(rec->updates, updatesBefore + 1);
    EXPECT_EQ(looper->steps, stepsBefore + 1);
    EXPECT_EQ(keep->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the kept objects' scene is not counted";
    // "Keeper.OnD" covers both OnDisable and OnDestroy, so an empty result means the object was
    // not even switched off for a moment.
    EXPECT_EQ(Only(journal, "Keeper.OnD"), Journal{});
    EXPECT_EQ(eng::GameObject::Find("Keeper"), keep);
}

// The operation is taken by value, so the suspended frame keeps its own share of it. The results
// go out through pointers that must outlive the routine.
eng::Routine WaitForLoad(std::shared_ptr<eng::AsyncOperation> op, int64_t* doneFrame, bool* sawDone) {
    co_await op;
    *doneFrame = eng::Time::FrameCount();
    *sawDone = op->isDone();
}

TEST_F(Scenes, ARoutineAwaitingALoadResumesInTheFrameItIsDone) {
    auto* host = eng::GameObject::Create("Host")->AddComponent<Looper>();
    auto op = Load("Main", LoadSceneMode::Additive);
    int64_t doneFrame = -1;
    bool sawDone = false;
    host->StartRoutine(WaitForLoad(op, &doneFrame, &sawDone));
    StepUntilDone(op);
    EXPECT_TRUE(sawDone);
    // The frame count has already moved on when the step returns, so the frame that resumed the
    // routine is one less than the current count.
    EXPECT_EQ(doneFrame, eng::Time::FrameCount() - 1);

    int64_t again = -1;
    // No step follows: awaiting a finished operation does not suspend, so the result is there when
    // `StartRoutine` returns.
    host->StartRoutine(WaitForLoad(op, &again, &sawDone));
    EXPECT_EQ(again, eng::Time::FrameCount()) << "a done job continues at once";
}

// The component is added to an object the scene owns, so unloading destroys the routine's host and
// the handle must report it stopped.
TEST_F(Scenes, UnloadingAScenesObjectsStopsTheirRoutines) {
    StepUntilDone(Load("Main"));
    auto* host = eng::GameObject::Find("MainChild")->AddComponent<Looper>();
    const eng::RoutineHandle h = host->StartRoutine(Looper::Loop(&host->steps));
    StepUntilDone(SceneManager::UnloadSceneAsync("Main"));
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped);
}

TEST_F(Scenes, MergeMovesRootsAndHandsOverTheActiveScene) {
    auto splash = Load("Splash", LoadSceneMode::Single);
    StepUntilDone(splash);
    auto loading = Load("Loading");
    StepUntilDone(loading);
    eng::Scene* src = splash->scene();
    eng::Scene* dst = loading->scene();
    ASSERT_EQ(&SceneManager::GetActiveScene(), src);
    const float before = eng::Time::TimeSinceLevelLoad();
    // The clock has to be above zero first, or the zero expected after the merge would prove
    // nothing.
    EXPECT_GT(before, 0.f);

    // The source is the active scene here, so the merge must both move its roots and pass the
    // active role on. That change also restarts the level clock.
    SceneManager::MergeScenes(*src, *dst);
    EXPECT_EQ(&SceneManager::GetActiveScene(), dst);
    EXPECT_FLOAT_EQ(eng::Time::TimeSinceLevelLoad(), 0.f);
    EXPECT_FALSE(src->isLoaded());
    EXPECT_EQ(eng::GameObject::Find("SplashRoot")->scene(), dst);
    ASSERT_EQ(dst->rootCount(), 2);
    // Merged roots are appended: the target's own root keeps index 0 and "SplashRoot" takes index
    // 1.
    EXPECT_EQ(dst->GetRootGameObjects()[1]->name, "SplashRoot");
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    // The merged objects go with their new scene.
    auto* survivor = eng::GameObject::Create("Survivor");
    eng::DontDestroyOnLoad(survivor);
    // The last loaded scene cannot be unloaded, so another one has to be there before the merged
    // scene is let go.
    StepUntilDone(Load("Main", LoadSceneMode::Additive));
    StepUntilDone(SceneManager::UnloadSceneAsync(*dst));
    EXPECT_EQ(eng::GameObject::Find("SplashRoot"), nullptr);
    EXPECT_NE(eng::GameObject::Find("Survivor"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main") << "the active scene moves to a loaded one";
}

TEST_F(Scenes, SetActiveSceneMovesWhereNewObjectsGo) {
    auto op = Load("Main");
    StepUntilDone(op);
    EXPECT_TRUE(SceneManager::SetActiveScene(*op->scene()));
    EXPECT_EQ(eng::GameObject::Create("Fresh")->scene(), op->scene());
    // Changing the active scene restarts the level clock, which moves again with the next frame.
    EXPECT_FLOAT_EQ(eng::Time::TimeSinceLevelLoad(), 0.f);
    engine.Step();
    EXPECT_GT(eng::Time::TimeSinceLevelLoad(), 0.f);
}

// Every failure: an error line, and an operation that is done, failed and completes next frame.
struct FailCase {
    const char* name;
    // A plain function pointer, so a case is a free function or a lambda without captures. It gets
    // the engine because some cases must step through loads first.
    std::shared_ptr<eng::AsyncOperation> (*run)(eng::Engine& engine);
    const char* message;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through `WithParamInterface`, since `TestWithParam` would bring in a second
// `Test` base beside the one from `Scenes`.
class FailedOperations : public Scenes, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedOperations, AreLoggedDoneAndFailedNeverACrash) {
    // Drops whatever was logged earlier, so the count of 1 belongs to the failing request.
    log->Clear();
    auto op = GetParam().run(engine);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, GetParam().message), 1);
    bool completed = false;
    // The operation is already done when this handler is added, yet the handler is still called,
    // because completion is announced in the next frame.
    op->completed.Add([&] { completed = true; });
    engine.Step();
    EXPECT_TRUE(completed);
    EXPECT_GE(SceneManager::sceneCount(), 1);
}

std::shared_ptr<eng::AsyncOperation> LoadThenUnloadTwice(eng::Engine& engine) {
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    engine.StepUntil([&] { return op->isDone(); }, 10);
    auto first = SceneManager::UnloadSceneAsync(*op->scene());
    engine.StepUntil([&] { return first->isDone(); }, 10);
    // The scene is passed by reference, not looked up by name, so this covers a caller holding on
    // to a scene that was already unloaded.
    return SceneManager::UnloadSceneAsync(*op->scene());
}

std::shared_ptr<eng::AsyncOperation> UnloadByNameAfterMerge(eng::Engine& engine) {
    auto a = SceneManager::LoadSceneAsync("Splash", LoadSceneMode::Single);
    auto b = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
    // Waiting for the second load is enough: activations keep request order, so the first is
    // finished by then.
    engine.StepUntil([&] { return b->isDone(); }, 10);
    SceneManager::MergeScenes(*a->scene(), *b->scene());
    // The objects of "Splash" live on inside "Loading", but the name no longer belongs to a loaded
    // scene.
    return SceneManager::UnloadSceneAsync("Splash");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedOperations,
    ::testing::Values(
        FailCase{"UnknownName", [](eng::Engine&) { return SceneManager::LoadSceneAsync("Nowhere"); },
                 "Scene 'Nowhere' cannot be loaded: it is not registered"},
        FailCase{"UnknownIndex", [](eng::Engine&) { return SceneManager::LoadSceneAsync(7, LoadSceneMode::Additive); },
                 "Scene with build index 7 cannot be loaded"},
        FailCase{"UnloadNeverLoaded", [](eng::Engine&) { return SceneManager::UnloadSceneAsync("Main"); },
                 "Scene 'Main' cannot be unloaded: it is not loaded"},
        FailCase{"UnloadUnloadedScene", LoadThenUnloadTwice, "Scene 'Main' cannot be unloaded: it is not loaded"},
        FailCase{"UnloadByNameAfterMerge", UnloadByNameAfterMerge, "Scene 'Splash' cannot be unloaded: it is not loaded"},
        FailCase{"UnloadTheLastScene",
                 [](eng::Engine&) { return SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()); },
                 "it is the last loaded scene"},
        FailCase{"UnloadTheLastSceneTwiceQueued",
                 [](eng::Engine& e) {
                     // Leaves two scenes loaded, "Untitled" and "Main". With the unload of "Main"
                     // merely queued, unloading "Untitled" would leave none, so pending unloads
                     // must count when the second request is judged.
                     auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
                     e.StepUntil([&] { return op->isDone(); }, 10);
                     (void)SceneManager::UnloadSceneAsync("Main");
                     return SceneManager::UnloadSceneAsync("Untitled");
                 },
                 "it is the last loaded scene"},
        FailCase{"UnloadUnknownIndex", [](eng::Engine&) { return SceneManager::UnloadSceneAsync(5); },
                 "Scene with build index 5 cannot be unloaded"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number is the index given at registration, so 1 selects "Loading" whatever is loaded at the
// time.
TEST_F(Scenes, BuildIndexLoadsTheRegisteredScene) {
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Single);
    StepUntilDone(op);
    EXPECT_EQ(op->scene()->name(), "Loading");
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), op->scene());
    EXPECT_TRUE(SceneManager::IsRegistered("Main"));
    EXPECT_FALSE(SceneManager::IsRegistered("Other"));
}

TEST_F(Scenes, AThrowingBuilderIsLoggedAndTheLoadStillCompletes) {
    SceneManager::RegisterScene("Broken", -1, [](eng::Scene&) {
        eng::GameObject::Create("Half");
        throw std::runtime_error("missing data");
    });
    // The exception stays inside the load: it is logged once, the operation completes, and "Half",
    // made before the throw, remains as the scene's single root.
    auto op = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    StepUntilDone(op);
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "missing data"), 1);
    EXPECT_EQ(op->scene()->rootCount(), 1);
}

}  // namespace
