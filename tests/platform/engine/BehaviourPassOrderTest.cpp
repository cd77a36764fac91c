// The engine keeps each behaviour pass's list of components between frames; these tests change the
// scene between and inside passes and check who is called, and in which order, afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Roots A (child A1), B, C (child C1), one recorder each, named after its object; started and
// updated once, so every list the engine keeps is already built when a test changes the scene.
class PassScene {
public:
    PassScene() {
        a = Make("A", nullptr);
        a1 = Make("A1", a);
        b = Make("B", nullptr);
        c = Make("C", nullptr);
        c1 = Make("C1", c);
        engine.Step();
    }
    ~PassScene() { log->Stop(); }

    eng::GameObject* Make(const std::string& name, eng::GameObject* parent, Hooks hooks = {}) {
        auto* go = eng::GameObject::Create(name, parent);
        go->AddComponent<Recorder>(name, &journal, hooks);
        return go;
    }
    static Recorder* Rec(eng::GameObject* go) { return go->GetComponent<Recorder>(); }

    // The tags whose Update ran in the next frame, in call order.
    Journal NextFrameUpdates() {
        journal.clear();
        engine.Step();
        Journal out;
        const std::string suffix = ".Update";
        for (const auto& e : journal)
            if (e.size() > suffix.size() && e.ends_with(suffix)) out.push_back(e.substr(0, e.size() - suffix.size()));
        return out;
    }

    Journal journal;
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
    eng::GameObject* a = nullptr;
    eng::GameObject* a1 = nullptr;
    eng::GameObject* b = nullptr;
    eng::GameObject* c = nullptr;
    eng::GameObject* c1 = nullptr;
};

// ---- changes between frames ----

struct BetweenFramesCase {
    const char* name;
    std::function<void(PassScene&)> change;
    Journal next;    // Update order in the frame after the change
    Journal after;   // and in the frame after that
};

void PrintTo(const BetweenFramesCase& c, std::ostream* os) { *os << c.name; }

class ChangeBetweenFrames : public ::testing::TestWithParam<BetweenFramesCase> {};

TEST_P(ChangeBetweenFrames, SetsWhoIsUpdatedAndInWhichOrder) {
    PassScene scene;
    GetParam().change(scene);
    EXPECT_EQ(scene.NextFrameUpdates(), GetParam().next);
    EXPECT_EQ(scene.NextFrameUpdates(), GetParam().after);
}

const Journal kAll{"A", "A1", "B", "C", "C1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeBetweenFrames,
    ::testing::Values(
        BetweenFramesCase{"Nothing", [](PassScene&) {}, kAll, kAll},
        BetweenFramesCase{"LastRootMovedFirst", [](PassScene& s) { s.c->transform().SetAsFirstSibling(); },
                          {"C", "C1", "A", "A1", "B"}, {"C", "C1", "A", "A1", "B"}},
        BetweenFramesCase{"FirstRootMovedToTheMiddle", [](PassScene& s) { s.a->transform().SetSiblingIndex(1); },
                          {"B", "A", "A1", "C", "C1"}, {"B", "A", "A1", "C", "C1"}},
        BetweenFramesCase{"ChildMovedUnderALaterRoot", [](PassScene& s) { s.a1->SetParent(s.c); },
                          {"A", "B", "C", "C1", "A1"}, {"A", "B", "C", "C1", "A1"}},
        BetweenFramesCase{"ChildMadeARoot", [](PassScene& s) { s.a1->SetParent(nullptr); },
                          {"A", "B", "C", "C1", "A1"}, {"A", "B", "C", "C1", "A1"}},
        BetweenFramesCase{"RootMovedUnderAnEarlierChild", [](PassScene& s) { s.c->SetParent(s.a1); },
                          {"A", "A1", "C", "C1", "B"}, {"A", "A1", "C", "C1", "B"}},
        BetweenFramesCase{"KeptAcrossLoadsGoesLast", [](PassScene& s) { eng::DontDestroyOnLoad(s.a); },
                          {"B", "C", "C1", "A", "A1"}, {"B", "C", "C1", "A", "A1"}},
        BetweenFramesCase{"ParentDeactivatedDropsItsSubtree", [](PassScene& s) { s.a->SetActive(false); },
                          {"B", "C", "C1"}, {"B", "C", "C1"}},
        BetweenFramesCase{"ParentDeactivatedAndBackKeepsItsPlace",
                          [](PassScene& s) {
                              s.a->SetActive(false);
                              s.a->SetActive(true);
                          },
                          kAll, kAll},
        BetweenFramesCase{"ChildDeactivatedAloneLeavesItsParent", [](PassScene& s) { s.c1->SetActive(false); },
                          {"A", "A1", "B", "C"}, {"A", "A1", "B", "C"}},
        BetweenFramesCase{"ComponentDisabled", [](PassScene& s) { PassScene::Rec(s.b)->SetEnabled(false); },
                          {"A", "A1", "C", "C1"}, {"A", "A1", "C", "C1"}},
        BetweenFramesCase{"ComponentDisabledAndBack",
                          [](PassScene& s) {
                              PassScene::Rec(s.b)->SetEnabled(false);
                              PassScene::Rec(s.b)->SetEnabled(true);
                          },
                          kAll, kAll},
        // Destroyed at the destroy pass of the next frame, after its updates.
        BetweenFramesCase{"ComponentDestroyed", [](PassScene& s) { eng::Destroy(PassScene::Rec(s.b)); }, kAll,
                          {"A", "A1", "C", "C1"}},
        BetweenFramesCase{"ObjectDestroyedTakesItsChildren", [](PassScene& s) { eng::Destroy(s.c); }, kAll,
                          {"A", "A1", "B"}},
        BetweenFramesCase{"ComponentAddedToAnEarlierObject",
                          [](PassScene& s) { s.a1->AddComponent<Recorder>("A1+", &s.journal); },
                          {"A", "A1", "A1+", "B", "C", "C1"}, {"A", "A1", "A1+", "B", "C", "C1"}},
        BetweenFramesCase{"ObjectCreatedUnderAnEarlierRoot", [](PassScene& s) { s.Make("A2", s.a); },
                          {"A", "A1", "A2", "B", "C", "C1"}, {"A", "A1", "A2", "B", "C", "C1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- changes made by a component during the Update pass ----

struct DuringPassCase {
    const char* name;
    std::function<void(PassScene&)> before;    // between frames, before B's hook is set
    std::function<void(PassScene&)> duringB;   // inside B's first Update after that
    Journal thisFrame;
    Journal nextFrame;
};

void PrintTo(const DuringPassCase& c, std::ostream* os) { *os << c.name; }

class ChangeDuringThePass : public ::testing::TestWithParam<DuringPassCase> {};

TEST_P(ChangeDuringThePass, TakesEffectAsThePassSnapshotSays) {
    PassScene scene;
    GetParam().before(scene);
    scene.NextFrameUpdates();
    bool done = false;
    PassScene::Rec(scene.b)->hooks.update = [&](eng::Component&) {
        if (done) return;
        done = true;
        GetParam().duringB(scene);
    };
    EXPECT_EQ(scene.NextFrameUpdates(), GetParam().thisFrame);
    EXPECT_EQ(scene.NextFrameUpdates(), GetParam().nextFrame);
}

void Nothing(PassScene&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeDuringThePass,
    ::testing::Values(
        DuringPassCase{"LaterComponentDisabled", Nothing, [](PassScene& s) { PassScene::Rec(s.c)->SetEnabled(false); },
                       {"A", "A1", "B", "C1"}, {"A", "A1", "B", "C1"}},
        DuringPassCase{"LaterParentDeactivated", Nothing, [](PassScene& s) { s.c->SetActive(false); },
                       {"A", "A1", "B"}, {"A", "A1", "B"}},
        // An earlier one has had its turn; it stays out from the next frame on.
        DuringPassCase{"EarlierParentDeactivated", Nothing, [](PassScene& s) { s.a->SetActive(false); },
                       kAll, {"B", "C", "C1"}},
        // Its object was active when the pass began, so it is in the pass and called at its turn.
        DuringPassCase{"LaterComponentEnabled", [](PassScene& s) { PassScene::Rec(s.c)->SetEnabled(false); },
                       [](PassScene& s) { PassScene::Rec(s.c)->SetEnabled(true); }, kAll, kAll},
        // Its object was not active when the pass began: it waits for the next pass.
        DuringPassCase{"LaterObjectActivated", [](PassScene& s) { s.c->SetActive(false); },
                       [](PassScene& s) { s.c->SetActive(true); }, {"A", "A1", "B"}, kAll},
        DuringPassCase{"ComponentAddedToALaterObject", Nothing,
                       [](PassScene& s) { s.c->AddComponent<Recorder>("C+", &s.journal); }, kAll,
                       {"A", "A1", "B", "C", "C+", "C1"}},
        DuringPassCase{"ObjectCreatedUnderAnEarlierRoot", Nothing, [](PassScene& s) { s.Make("A2", s.a); }, kAll,
                       {"A", "A1", "A2", "B", "C", "C1"}},
        DuringPassCase{"LaterRootMovedFirst", Nothing, [](PassScene& s) { s.c->transform().SetAsFirstSibling(); },
                       kAll, {"C", "C1", "A", "A1", "B"}},
        DuringPassCase{"LaterObjectDestroyed", Nothing, [](PassScene& s) { eng::Destroy(s.c); }, kAll,
                       {"A", "A1", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- scenes ----

TEST(BehaviourPassScenes, AnUnloadedSceneStopsBeingUpdatedWithinTheFrameItGoes) {
    PassScene scene;
    eng::SceneManager::RegisterScene("Extra", -1, [&](eng::Scene&) { scene.Make("E", nullptr); });
    auto load = eng::SceneManager::LoadSceneAsync("Extra", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.engine.StepUntil([&] { return load->isDone(); }, 10));
    EXPECT_EQ(scene.NextFrameUpdates(), (Journal{"A", "A1", "B", "C", "C1", "E"}));

    eng::SceneManager::UnloadSceneAsync("Extra");
    scene.journal.clear();
    scene.engine.Step();   // the unload destroys E in the scene jobs, between Update and LateUpdate
    EXPECT_EQ(enginetest::Only(scene.journal, "E.Update").size(), 1u);
    EXPECT_EQ(enginetest::Only(scene.journal, "E.OnDestroy").size(), 1u);
    EXPECT_TRUE(enginetest::Only(scene.journal, "E.LateUpdate").empty());
    EXPECT_EQ(scene.NextFrameUpdates(), kAll);
}

TEST(BehaviourPassScenes, MergedRootsMoveToTheEndOfTheirNewScene) {
    PassScene scene;
    eng::SceneManager::RegisterScene("Extra", -1, [&](eng::Scene&) { scene.Make("E", nullptr); });
    auto load = eng::SceneManager::LoadSceneAsync("Extra", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.engine.StepUntil([&] { return load->isDone(); }, 10));
    eng::Scene* extra = eng::SceneManager::GetSceneByName("Extra");
    ASSERT_NE(extra, nullptr);
    eng::SceneManager::MergeScenes(*extra, *scene.a->scene());
    EXPECT_EQ(scene.NextFrameUpdates(), (Journal{"A", "A1", "B", "C", "C1", "E"}));
    // Merged the other way, the first scene's roots follow the second's.
    eng::SceneManager::RegisterScene("Second", -1, [&](eng::Scene&) { scene.Make("S", nullptr); });
    auto second = eng::SceneManager::LoadSceneAsync("Second", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.engine.StepUntil([&] { return second->isDone(); }, 10));
    eng::SceneManager::MergeScenes(*scene.a->scene(), *eng::SceneManager::GetSceneByName("Second"));
    EXPECT_EQ(scene.NextFrameUpdates(), (Journal{"S", "A", "A1", "B", "C", "C1", "E"}));
}

// ---- which methods a class overrides ----

struct Calls {
    int fixed = 0;
    int update = 0;
    int late = 0;
    bool operator==(const Calls&) const = default;
};

class UpdateOnly : public eng::Component {
public:
    explicit UpdateOnly(Calls* c) : calls(c) {}
    Calls* calls;

protected:
    void Update() override { ++calls->update; }
};

// Inherits its Update from a class that overrides it.
class InheritsUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

class AddsLateUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;

private:
    void LateUpdate() override { ++calls->late; }
};

class FixedOnly : public eng::Component {
public:
    explicit FixedOnly(Calls* c) : calls(c) {}
    Calls* calls;

private:
    void FixedUpdate() override { ++calls->fixed; }
};

class NoUpdates : public eng::Component {
public:
    explicit NoUpdates(Calls*) {}
};

TEST(BehaviourPassOverrides, EachClassIsCalledInEveryPassItOverridesFrameAfterFrame) {
    auto log = eng::LogCapture::Start();
    eng::Engine engine({.stepped = true, .stepSeconds = 0.04});   // two fixed steps a frame
    Calls updateOnly, inherits, addsLate, fixedOnly, none;
    // Interleaved, so a pass that drops the empty ones must keep the others in their order.
    auto* root = eng::GameObject::Create("Root");
    root->AddComponent<NoUpdates>(&none);
    root->AddComponent<UpdateOnly>(&updateOnly);
    root->AddComponent<FixedOnly>(&fixedOnly);
    root->AddComponent<NoUpdates>(&none);
    root->AddComponent<InheritsUpdate>(&inherits);
    root->AddComponent<AddsLateUpdate>(&addsLate);
    constexpr int kFrames = 4;
    for (int i = 0; i < kFrames; ++i) engine.Step();
    EXPECT_EQ(updateOnly, (Calls{0, kFrames, 0}));
    EXPECT_EQ(inherits, (Calls{0, kFrames, 0}));
    EXPECT_EQ(addsLate, (Calls{0, kFrames, kFrames}));
    EXPECT_EQ(fixedOnly, (Calls{2 * kFrames, 0, 0}));

    // Dropped from a pass is not dropped from the scene: a reorder rebuilds the lists the same way.
    root->transform().SetAsFirstSibling();
    eng::GameObject::Create("Later")->AddComponent<UpdateOnly>(&updateOnly);
    engine.Step();
    EXPECT_EQ(updateOnly.update, kFrames + 2);
    EXPECT_EQ(inherits.update, kFrames + 1);
    EXPECT_EQ(addsLate, (Calls{0, kFrames + 1, kFrames + 1}));
    EXPECT_EQ(fixedOnly.fixed, 2 * kFrames + 2);
    log->Stop();
}

TEST(BehaviourPassOverrides, UpdateOrderHoldsWhileEmptyComponentsDropOut) {
    PassScene scene;
    Calls none;
    scene.a->AddComponent<NoUpdates>(&none);
    scene.b->AddComponent<NoUpdates>(&none);
    scene.c1->AddComponent<NoUpdates>(&none);
    EXPECT_EQ(scene.NextFrameUpdates(), kAll);   // the frame in which they drop out
    EXPECT_EQ(scene.NextFrameUpdates(), kAll);
    scene.Make("D", nullptr);
    EXPECT_EQ(scene.NextFrameUpdates(), (Journal{"A", "A1", "B", "C", "C1", "D"}));
}

// ---- classes whose methods the engine can name beside those it calls through the class ----

// Which component was called, in which pass, in call order.
struct Entry {
    char pass;   // 'F', 'U' or 'L'
    int index;
    bool operator==(const Entry&) const = default;
};
using Calls2 = std::vector<Entry>;

void PrintTo(const Entry& e, std::ostream* os) { *os << e.pass << e.index; }

// Its methods public: the pass compiles their bodies into its steps.
class Named : public eng::Component {
public:
    Named(int i, Calls2* c) : index(i), calls(c) {}
    void FixedUpdate() override { calls->push_back({'F', index}); }
    void Update() override {
        calls->push_back({'U', index});
        if (disableNext != nullptr) disableNext->SetEnabled(false);
        if (throwing) throw std::runtime_error("named " + std::to_string(index));
    }
    void LateUpdate() override { calls->push_back({'L', index}); }
    int index;
    Calls2* calls;
    eng::Component* disableNext = nullptr;
    bool throwing = false;
};

// Final, and its Update inherited from a named class.
class NamedFinal final : public Named {
public:
    using Named::Named;
};

// Its methods protected and private: the pass calls them through the class.
class Hidden : public eng::Component {
public:
    Hidden(int i, Calls2* c) : index(i), calls(c) {}
    int index;
    Calls2* calls;
    bool throwing = false;

protected:
    void Update() override {
        calls->push_back({'U', index});
        if (throwing) throw 7;
    }
    void LateUpdate() override { calls->push_back({'L', index}); }

private:
    void FixedUpdate() override { calls->push_back({'F', index}); }
};

// Longer than a chain of steps, the kinds interleaved: every component is called once a pass, in
// creation order, whichever way its class is called.
TEST(BehaviourPassSteps, NamedAndHiddenClassesKeepCreationOrderOverLongPasses) {
    auto log = eng::LogCapture::Start();
    eng::Engine engine({.stepped = true, .stepSeconds = 0.02});   // one fixed step a frame
    Calls2 calls;
    constexpr int kCount = 1000;
    std::vector<eng::Component*> made;
    eng::GameObject* group = nullptr;
    for (int i = 0; i < kCount; ++i) {
        if (i % 50 == 0) group = eng::GameObject::Create("G" + std::to_string(i));
        eng::GameObject* go = eng::GameObject::Create("C" + std::to_string(i), group);
        switch (i % 3) {
            case 0: made.push_back(go->AddComponent<Named>(i, &calls)); break;
            case 1: made.push_back(go->AddComponent<Hidden>(i, &calls)); break;
            default: made.push_back(go->AddComponent<NamedFinal>(i, &calls)); break;
        }
    }
    engine.Step();   // starts them
    const auto frame = [&] {
        calls.clear();
        engine.Step();
        return calls;
    };
    const auto expected = [&](const std::function<bool(int)>& skipped) {
        Calls2 out;
        for (char pass : {'F', 'U', 'L'})
            for (int i = 0; i < kCount; ++i)
                if (!skipped(i)) out.push_back({pass, i});
        return out;
    };
    EXPECT_EQ(frame(), expected([](int) { return false; }));

    // Disabled before its turn in the pass by a named component: skipped from then on, in that
    // very pass too, wherever it stands (the first and last of a run, the last of the list).
    for (int i : {0, 126, 128, 255, 998})
        static_cast<Named*>(made[static_cast<size_t>(i)])->disableNext = made[static_cast<size_t>(i) + 1];
    const auto off = [](int i) { return i == 1 || i == 127 || i == 129 || i == 256 || i == 999; };
    Calls2 got = frame();
    Calls2 want = expected([](int) { return false; });
    // This frame: the fixed step ran before the disabling; Update and LateUpdate skip them.
    std::erase_if(want, [&](const Entry& e) { return e.pass != 'F' && off(e.index); });
    EXPECT_EQ(got, want);
    EXPECT_EQ(frame(), expected(off));
    EXPECT_EQ(log->Count(eng::LogLevel::Exception), 0);
    log->Stop();
}

TEST(BehaviourPassSteps, AThrowInANamedOrHiddenUpdateIsLoggedAndThePassGoesOn) {
    auto log = eng::LogCapture::Start();
    eng::Engine engine({.stepped = true, .stepSeconds = 0.02});   // one fixed step a frame
    Calls2 calls;
    auto* named = eng::GameObject::Create("NamedFaulty")->AddComponent<Named>(0, &calls);
    auto* hidden = eng::GameObject::Create("HiddenFaulty")->AddComponent<Hidden>(1, &calls);
    eng::GameObject::Create("Healthy")->AddComponent<NamedFinal>(2, &calls);
    named->throwing = true;
    hidden->throwing = true;
    engine.Step();
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls2{{'F', 0}, {'F', 1}, {'F', 2}, {'U', 0}, {'U', 1}, {'U', 2},   //
                             {'L', 0}, {'L', 1}, {'L', 2}}));
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "Named.Update threw: named 0"), 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "Hidden.Update threw: unknown exception"), 2);
    const auto entries = log->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().context, "NamedFaulty");
    log->Stop();
}

}  // namespace
