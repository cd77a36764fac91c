/*
 * Fixes the order in which the engine calls components, from Awake to OnDestroy, and what
 * creation, activation, destruction, exceptions, pausing and quitting do to that order. Most tests
 * attach recorders that share one journal, step the engine by hand and compare the journal with an
 * expected list. Hooks let a test act from inside a phase, for instance to destroy an object in
 * Update. Refs show when an object is really gone, since destruction waits for the end of a frame.
 * The closing tests check transform arithmetic and sibling order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/testmain/TestKit.h"

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // Runs while all members are still alive; the engine is torn down only afterwards.
    void TearDown() override { log->Stop(); }

    // Declared in this order so that the engine (whose teardown still calls OnDisable) goes first.
    Journal journal;
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
};

// Has no behaviour: it serves as a second component type for lookups and as a neighbour that must
// survive.
class Marker : public eng::Component {};

TEST_F(Lifecycle, AwakeAndOnEnableRunInsideAddComponentStartWaitsForTheNextFrame) {
    auto* go = eng::GameObject::Create("A");
    go->AddComponent<Recorder>("A", &journal);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));

    engine.Step();   // 33.3 ms: one fixed step
    engine.Step();   // 66.7 ms in all: two more
    // Start comes before the first FixedUpdate as well as the first Update. Time left over from a
    // frame carries into the next, which is why the second frame has two fixed steps: one within
    // 33.3 ms and three within 66.7 ms fit any step above 16.7 ms and up to 22.2 ms.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    auto* go = eng::GameObject::Create("A");
    go->AddComponent<Recorder>("A", &journal);
    for (int i = 0; i < 3; ++i) engine.Step();
    // Compares whole entries, because a substring filter for "Update" would also take the
    // LateUpdate and FixedUpdate entries.
    const Journal startAndUpdate = [&] {
        Journal out;
        for (const auto& e : journal)
            if (e == "A.Start" || e == "A.Update") out.push_back(e);
        return out;
    }();
    EXPECT_EQ(startAndUpdate, (Journal{"A.Start", "A.Update", "A.Update", "A.Update"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesAtItsFirstActivation) {
    auto* go = eng::GameObject::Create("A");
    // Create returns an active object, so it is switched off before the component is added;
    // otherwise Awake would run inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>("A", &journal);
    engine.Step();
    EXPECT_TRUE(journal.empty());

    go->SetActive(true);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Only(journal, "Start"), (Journal{"A.Start"}));
    // The leading dot keeps LateUpdate and FixedUpdate out of the count.
    EXPECT_EQ(Only(journal, ".Update").size(), 1u);

    // A later activation enables the component again but must not wake it a second time.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Only(journal, "Awake").size(), 1u);
}

TEST_F(Lifecycle, ADisabledComponentAwakesButDoesNotEnableOrStart) {
    auto* go = eng::GameObject::Create("A");
    go->SetActive(false);
    auto* rec = go->AddComponent<Recorder>("A", &journal);
    // Switched off before its first activation. Awake depends on the object alone, while OnEnable
    // and Start also need the component's own flag.
    rec->SetEnabled(false);
    go->SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"A.Awake"}));
    // The missed Start is not lost: it comes in the next frame after the component is enabled.
    rec->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Only(journal, "Start"), (Journal{"A.Start"}));
}

// OnEnable and OnDisable follow "enabled and active in the hierarchy", whichever flag changes.
struct ToggleCase {
    // Also becomes part of the GoogleTest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::pair<char, bool>> steps;   // 'p' parent SetActive, 'c' child SetActive, 'e' component SetEnabled
    Journal expected;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class EnableDisablePairs : public Lifecycle, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(EnableDisablePairs, FollowActivation) {
    auto* parent = eng::GameObject::Create("P");
    auto* child = eng::GameObject::Create("C", parent);
    auto* rec = child->AddComponent<Recorder>("C", &journal);
    // Drops the Awake and OnEnable of the setup, so the table lists only what the toggles cause.
    journal.clear();
    for (auto [who, value] : GetParam().steps) {
        if (who == 'p') parent->SetActive(value);
        if (who == 'c') child->SetActive(value);
        if (who == 'e') rec->SetEnabled(value);
    }
    EXPECT_EQ(journal, GetParam().expected);
    // Whatever the steps were, the component's own answer must agree with the two conditions it is
    // made of.
    EXPECT_EQ(rec->IsActiveAndEnabled(), child->ActiveInHierarchy() && rec->enabled());
}

// Only a change of the combined state makes a call. In the last case, turning the parent off gives
// OnDisable, the component's off and on pass unseen under it, and turning the parent on gives
// OnEnable. In the case before it, the component's own flag stays off, so the parent's return
// stays silent.
INSTANTIATE_TEST_SUITE_P(
    Table, EnableDisablePairs,
    ::testing::Values(
        ToggleCase{"ParentOffOn", {{'p', false}, {'p', true}}, {"C.OnDisable", "C.OnEnable"}},
        ToggleCase{"ChildOffOn", {{'c', false}, {'c', true}}, {"C.OnDisable", "C.OnEnable"}},
        ToggleCase{"ComponentOffOn", {{'e', false}, {'e', true}}, {"C.OnDisable", "C.OnEnable"}},
        ToggleCase{"RepeatedFlagsAreNoOps", {{'c', true}, {'e', true}, {'p', false}, {'p', false}}, {"C.OnDisable"}},
        ToggleCase{"ChildOffUnderInactiveParentIsSilent", {{'p', false}, {'c', false}, {'p', true}}, {"C.OnDisable"}},
        ToggleCase{"DisabledComponentStaysQuietOnActivation", {{'e', false}, {'p', false}, {'p', true}}, {"C.OnDisable"}},
        ToggleCase{"EnableWhileParentInactiveWaits", {{'p', false}, {'e', false}, {'e', true}, {'p', true}},
                   {"C.OnDisable", "C.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, AComponentAddedDuringUpdateIsNotUpdatedThatFrame) {
    auto* go = eng::GameObject::Create("A");
    Hooks h;
    // Lets the hook add a single component; without it every later frame would add another.
    bool added = false;
    h.update = [&](eng::Component& self) {
        if (added) return;
        added = true;
        self.gameObject()->AddComponent<Recorder>("B", &journal);
    };
    go->AddComponent<Recorder>("A", &journal, h);
    engine.Step();
    // Awake and OnEnable ran inside AddComponent, but the rest of the frame, LateUpdate included,
    // passed the newcomer by.
    EXPECT_EQ(Only(journal, "B."), (Journal{"B.Awake", "B.OnEnable"}));
    engine.Step();
    Journal b = Only(journal, "B.");
    // The number of fixed steps depends on how frame time adds up, so they are removed and only
    // the fixed sequence is compared.
    std::erase(b, "B.FixedUpdate");
    EXPECT_EQ(b, (Journal{"B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyedObjectIsAliveWithinTheFrameAndNullAfterIt) {
    auto* target = eng::GameObject::Create("Target");
    auto* rec = target->AddComponent<Recorder>("T", &journal);
    // One Ref follows the object and one the component, as both must go at the same moment.
    eng::Ref<eng::GameObject> ref(target);
    eng::Ref<Recorder> compRef(rec);
    bool aliveInLateUpdate = false;
    Hooks h;
    h.update = [&](eng::Component&) {
        // Frame numbers start at 0, so this fires in the second step.
        if (eng::Time::FrameCount() == 1) eng::Destroy(target);
    };
    h.lateUpdate = [&](eng::Component&) {
        // LateUpdate follows Update in the same frame, so the object is already condemned here but
        // must still be reachable.
        if (eng::Time::FrameCount() == 1) aliveInLateUpdate = static_cast<bool>(ref) && static_cast<bool>(compRef);
    };
    eng::GameObject::Create("Killer")->AddComponent<Recorder>("K", nullptr, h);

    engine.Step();   // frame 0
    EXPECT_TRUE(ref);
    engine.Step();   // frame 1: destroyed at its end
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Target"), nullptr);
    // The fragment "T.On" selects the entries for OnEnable, OnDisable and OnDestroy and leaves out
    // the updates.
    EXPECT_EQ(Only(journal, "T.On"), (Journal{"T.OnEnable", "T.OnDisable", "T.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyTakesChildrenAndComponentsOnDestroyChildrenFirstAndOnlyAfterAwake) {
    auto* root = eng::GameObject::Create("Root");
    root->AddComponent<Recorder>("Root", &journal);
    auto* child = eng::GameObject::Create("Child", root);
    child->AddComponent<Recorder>("Child", &journal);
    auto* sleeper = eng::GameObject::Create("Sleeper", child);
    // Switched off before its component is added, so that component never awakes and must get no
    // OnDestroy either.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("Sleeper", &journal);   // never awake
    eng::Ref<eng::GameObject> childRef(child);
    eng::Ref<eng::GameObject> sleeperRef(sleeper);
    journal.clear();

    eng::Destroy(root);
    eng::Destroy(root);   // twice is once
    EXPECT_TRUE(journal.empty()) << "deferred to the destroy pass";
    engine.Step();
    // The whole tree is disabled first, parent before child; then OnDestroy runs from the child
    // up. The sleeper is absent from the journal, yet its Ref below is dead like the others.
    EXPECT_EQ(Only(journal, ".On"), (Journal{"Root.OnDisable", "Child.OnDisable", "Child.OnDestroy", "Root.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(sleeperRef);
}

// A second copy of a single-instance manager destroys itself in Awake; made between frames, it must
// not start (and so not update) in the frame that takes it away.
struct CondemnedCase {
    const char* name;
    // A plain function pointer, which the captureless lambdas of the table convert to.
    void (*destroy)(eng::Component& self);
};
void PrintTo(const CondemnedCase& c, std::ostream* os) { *os << c.name; }

class CondemnedBeforeItsFirstFrame : public Lifecycle, public ::testing::WithParamInterface<CondemnedCase> {};

TEST_P(CondemnedBeforeItsFirstFrame, NeverStartsOrUpdates) {
    auto* parent = eng::GameObject::Create("Parent");
    auto* go = eng::GameObject::Create("Copy", parent);
    Hooks h;
    // The destroy call therefore runs inside AddComponent, during Awake.
    h.awake = GetParam().destroy;
    auto* copy = go->AddComponent<Recorder>("Copy", &journal, h);
    eng::Ref<Recorder> ref(copy);
    eng::GameObject::Create("Other")->AddComponent<Recorder>("Other", &journal);
    engine.Step();
    engine.Step();
    // Destroy is deferred, so OnEnable still follows Awake. The first frame then skips Start and
    // every update, and its destroy pass disables and destroys the copy.
    EXPECT_EQ(Only(journal, "Copy."), (Journal{"Copy.Awake", "Copy.OnEnable", "Copy.OnDisable", "Copy.OnDestroy"}));
    EXPECT_EQ(Only(journal, "Other.Update").size(), 2u) << "the rest of the world runs on";
    EXPECT_FALSE(ref);
}

// Three ways to condemn the component: directly, through its object, and through an ancestor. Each
// must keep it from starting.
INSTANTIATE_TEST_SUITE_P(
    Table, CondemnedBeforeItsFirstFrame,
    ::testing::Values(CondemnedCase{"Itself", [](eng::Component& self) { eng::Destroy(&self); }},
                      CondemnedCase{"ItsObject", [](eng::Component& self) { eng::Destroy(self.gameObject()); }},
                      CondemnedCase{"ItsParent", [](eng::Component& self) { eng::Destroy(self.gameObject()->Parent()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ACopyDestroyedAfterItsFirstFrameStillRunsThatFrame) {
    auto* go = eng::GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>("A", &journal);
    engine.Step();
    eng::Destroy(rec);   // between frames: gone at the next frame's destroy pass
    engine.Step();
    // One update from each frame: unlike a component that never started, this one still takes part
    // in the frame whose end removes it.
    EXPECT_EQ(Only(journal, "A.Update").size(), 2u);
    EXPECT_EQ(Only(journal, "A.OnDestroy").size(), 1u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* go = eng::GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>("A", &journal);
    // A neighbour on the same object, to show that neither the object nor its other components go
    // along.
    go->AddComponent<Marker>();
    eng::Destroy(a);
    engine.Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"A.OnDestroy"}));
}

TEST_F(Lifecycle, TimedDestroyCountsScaledTime) {
    auto* go = eng::GameObject::Create("A");
    eng::Ref<eng::GameObject> ref(go);
    eng::Time::SetTimeScale(0.5f);
    // The delay is in scaled seconds, so at half speed it takes 2 s of engine time.
    eng::Destroy(go, 1.f);
    engine.StepFor(1.9);   // 0.95 s of scaled time
    EXPECT_TRUE(ref);
    // Adds 0.2 * 0.5 = 0.1 s, which makes 1.05 s and passes the delay of 1 s.
    engine.StepFor(0.2);
    EXPECT_FALSE(ref);

    auto* frozen = eng::GameObject::Create("B");
    eng::Ref<eng::GameObject> frozenRef(frozen);
    // At scale zero no scaled time passes, so even a short delay is never reached.
    eng::Time::SetTimeScale(0.f);
    eng::Destroy(frozen, 0.1f);
    engine.StepFor(5.0);
    EXPECT_TRUE(frozenRef);
}

TEST_F(Lifecycle, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    Hooks throwing;
    throwing.update = [](eng::Component&) { throw std::runtime_error("boom"); };
    eng::GameObject::Create("Faulty")->AddComponent<Recorder>("F", &journal, throwing);
    auto* healthy = eng::GameObject::Create("Healthy")->AddComponent<Recorder>("H", &journal);
    engine.Step();
    engine.Step();
    EXPECT_EQ(healthy->updates, 2);
    // The faulty component is not disabled: it keeps its later phases, in both frames.
    EXPECT_EQ(Only(journal, "F.LateUpdate").size(), 2u);
    // The message names the component's type without its namespace, then the phase and the
    // exception's text. There is one entry for each of the two frames.
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "Recorder.Update threw: boom"), 2);
    const auto entries = log->Entries();
    ASSERT_FALSE(entries.empty());
    // The context is the name of the object, which tells apart several components of the same
    // type.
    EXPECT_EQ(entries.front().context, "Faulty");
}

TEST_F(Lifecycle, AnExceptionInAwakeIsLoggedAndTheComponentStillLives) {
    Hooks throwing;
    throwing.awake = [](eng::Component&) { throw std::logic_error("bad wiring"); };
    auto* rec = eng::GameObject::Create("A")->AddComponent<Recorder>("A", &journal, throwing);
    engine.Step();
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "Recorder.Awake threw: bad wiring"), 1);
    // The failed Awake does not stop the component from starting and updating in the next frame.
    EXPECT_EQ(rec->updates, 1);
}

TEST_F(Lifecycle, PhasesVisitScenesInLoadOrderPersistentLastThenPreOrderThenCreationOrder) {
    // Created first on purpose: if creation order ruled, it would lead the list, but as a
    // persistent object it must come last.
    auto* keep = eng::GameObject::Create("Keep");
    keep->AddComponent<Recorder>("Keep", &journal);
    eng::DontDestroyOnLoad(keep);
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    auto* a1 = eng::GameObject::Create("A1", a);
    eng::GameObject::Create("A1x", a1)->AddComponent<Recorder>("A1x", &journal);
    eng::GameObject::Create("A2", a)->AddComponent<Recorder>("A2", &journal);
    b->AddComponent<Recorder>("B", &journal);
    // Added after the children got their recorders, yet visited before them, because a parent
    // precedes its children. Between the two on this object, the order of adding decides.
    a->AddComponent<Recorder>("A.first", &journal);
    a->AddComponent<Recorder>("A.second", &journal);
    eng::SceneManager::RegisterScene("Extra", -1, [&](eng::Scene&) {
        eng::GameObject::Create("E")->AddComponent<Recorder>("E", &journal);
    });
    // Additive, so the objects made above stay loaded beside the new scene.
    auto op = eng::SceneManager::LoadSceneAsync("Extra", eng::LoadSceneMode::Additive);
    engine.StepUntil([&] { return op->isDone(); }, 10);
    journal.clear();
    engine.Step();
    const Journal updates = Only(journal, ".Update");
    // Walks A, then A1 (which has no recorder), A1x and A2, then the next root B, then the scene
    // loaded later, and at the end the persistent object.
    EXPECT_EQ(updates, (Journal{"A.first.Update", "A.second.Update", "A1x.Update", "A2.Update", "B.Update",
                                "E.Update", "Keep.Update"}));
}

TEST_F(Lifecycle, FindLooksAmongLoadedObjectsActiveOnlyUnlessAsked) {
    auto* root = eng::GameObject::Create("Root");
    // Created before Shown, so the two searches give different results: the active-only one skips
    // it, the other meets it first.
    auto* hidden = eng::GameObject::Create("Hidden", root);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* shown = eng::GameObject::Create("Shown", root);
    auto* m = shown->AddComponent<Marker>();

    EXPECT_EQ(eng::GameObject::Find("Shown"), shown);
    EXPECT_EQ(eng::GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Nobody"), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<Marker>(), m);
    EXPECT_EQ(eng::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(eng::FindObjectOfType<Marker>(true), hidden->GetComponent<Marker>()) << "engine order: Hidden first";
    EXPECT_EQ(eng::FindObjectOfType<Recorder>(true), nullptr);
    // The search below an object follows the same rule and skips inactive children unless asked
    // for them.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden->GetComponent<Marker>());
    // The new leaf has no marker itself, so the one on its parent is found.
    EXPECT_EQ(eng::GameObject::Create("Leaf", shown)->GetComponentInParent<Marker>(), m);
}

TEST_F(Lifecycle, RefsComparePointersAndConvertToBases) {
    auto* go = eng::GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>("A", nullptr);
    eng::Ref<Recorder> r(rec);
    // A Ref to a derived type converts to a Ref to its base and still follows the same component,
    // as its death below shows.
    eng::Ref<eng::Component> base = r;
    eng::Ref<Recorder> empty;
    EXPECT_TRUE(base == r);
    EXPECT_TRUE(r == rec);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(r->tag, "A");
    // Ids of objects created here are negative and even, and a component's id differs from that of
    // its object.
    EXPECT_LT(go->GetInstanceID(), 0);
    EXPECT_EQ(go->GetInstanceID() % 2, 0);
    EXPECT_NE(go->GetInstanceID(), rec->GetInstanceID());
    eng::Destroy(go);
    engine.Step();
    EXPECT_FALSE(base);
    // The old pointer is only compared, never followed, because its component has been destroyed.
    EXPECT_FALSE(r == rec) << "a dead ref no longer equals the old address";
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndKeepsTheWorldPose) {
    auto* inactive = eng::GameObject::Create("Inactive");
    inactive->transform().localPosition = {10.f, 0.f, 0.f};
    inactive->SetActive(false);
    auto* go = eng::GameObject::Create("A");
    go->transform().localPosition = {1.f, 2.f, 3.f};
    go->AddComponent<Recorder>("A", &journal);
    journal.clear();

    go->SetParent(inactive);
    EXPECT_EQ(journal, (Journal{"A.OnDisable"}));
    EXPECT_EQ(go->Parent(), inactive);
    // Reparenting keeps the world position and works out the local one: 1 - 10 = -9 on x, with y
    // and z unchanged as the parent has no offset there.
    EXPECT_EQ(go->transform().localPosition, (eng::Vector3{-9.f, 2.f, 3.f}));
    EXPECT_EQ(go->transform().position(), (eng::Vector3{1.f, 2.f, 3.f}));

    // Without a parent the object is a root of the active scene again, and active once more, so
    // OnEnable follows.
    go->SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnEnable"}));
    EXPECT_EQ(go->scene(), &eng::SceneManager::GetActiveScene());

    go->SetParent(inactive);
    // The object already hangs under this one, so the call would close a loop. It is logged as an
    // error and changes nothing.
    inactive->SetParent(go);   // a cycle is refused
    EXPECT_EQ(inactive->Parent(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "SetParent"), 1);
}

TEST_F(Lifecycle, DontDestroyOnLoadWantsARootObject) {
    auto* root = eng::GameObject::Create("Root");
    auto* child = eng::GameObject::Create("Child", root);
    // A child is turned down with a warning and stays in its scene.
    eng::DontDestroyOnLoad(child);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "DontDestroyOnLoad"), 1);
    EXPECT_EQ(child->scene(), &eng::SceneManager::GetActiveScene());
    // Moving the root takes its child along into the persistent scene.
    eng::DontDestroyOnLoad(root);
    EXPECT_EQ(child->scene()->name(), "DontDestroyOnLoad");
}

// ---- application moments ----

class ApplicationMoments : public Lifecycle {
protected:
    // Points the saved files at a temporary folder before any test pauses or quits, since both
    // write the prefs.
    void SetUp() override { eng::Application::SetPersistentDataPath(dir.path()); }
    void TearDown() override {
        Lifecycle::TearDown();
        // Has to come before the path is reset and before the temporary folder member goes, so
        // that the prefs are closed while their location still stands.
        eng::PlayerPrefs::Close();   // pause and quit saved the prefs here
        eng::Application::SetPersistentDataPath({});
    }
    // A member of the derived class, so it is destroyed before the base's engine.
    eng::test::TempDir dir{"bm-engine-moments"};
};

TEST_F(ApplicationMoments, PauseLosesFocusFirstAndResumeRestoresItLast) {
    eng::GameObject::Create("A")->AddComponent<Recorder>("A", &journal);
    // An inactive object must hear neither pause nor focus changes; no entry of its own is
    // expected below.
    auto* sleeper = eng::GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("Sleeper", &journal);
    Journal hooks;
    engine.Paused().Add([&](bool p) { hooks.push_back(p ? "paused" : "resumed"); });
    engine.Focused().Add([&](bool f) { hooks.push_back(f ? "focused" : "unfocused"); });
    journal.clear();

    engine.Pause(true);
    engine.Pause(true);   // already paused
    EXPECT_TRUE(engine.IsPaused());
    EXPECT_FALSE(engine.HasFocus());
    engine.Pause(false);
    // Losing focus comes before the pause and regaining it after the resume, so the two halves
    // mirror each other. The second pause adds nothing. The engine's own events below follow the
    // same order.
    EXPECT_EQ(journal, (Journal{"A.Focus(false)", "A.Pause(true)", "A.Pause(false)", "A.Focus(true)"}));
    EXPECT_EQ(hooks, (Journal{"unfocused", "paused", "resumed", "focused"}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / eng::PlayerPrefs::FileName)) << "the prefs are saved on pause";

    engine.Focus(false);
    engine.Focus(true);
    // Focus can also change without a pause: two entries from the pause and resume, and two from
    // these calls.
    EXPECT_EQ(Only(journal, "Focus").size(), 4u);
}

TEST_F(ApplicationMoments, QuitTellsEveryComponentThenDestroysEverything) {
    auto* a = eng::GameObject::Create("A");
    a->AddComponent<Recorder>("A", &journal);
    auto* keep = eng::GameObject::Create("Keep");
    keep->AddComponent<Recorder>("Keep", &journal);
    eng::DontDestroyOnLoad(keep);
    eng::Ref<eng::GameObject> aRef(a);
    eng::Ref<eng::GameObject> keepRef(keep);
    bool quittingRaised = false;
    engine.Quitting().Add([&] { quittingRaised = true; });
    // Runs a whole frame before the quit, so the components have started; the journal is then
    // cleared to hold the shutdown alone.
    engine.Step();
    journal.clear();

    engine.Quit();
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_TRUE(eng::Application::IsQuitting());
    EXPECT_TRUE(quittingRaised);
    // All components hear of the quit before the first one is disabled. Then objects are taken
    // down one at a time, each disabled and destroyed before the next, with the persistent one
    // last.
    EXPECT_EQ(journal, (Journal{"A.Quit", "Keep.Quit", "A.OnDisable", "A.OnDestroy", "Keep.OnDisable", "Keep.OnDestroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(keepRef);
    const int64_t frames = eng::Time::FrameCount();
    engine.Step();
    EXPECT_EQ(eng::Time::FrameCount(), frames) << "no frames after quit";
}

TEST_F(ApplicationMoments, QuitAskedInsideAFrameHappensWhenTheFrameEnds) {
    Hooks h;
    // Only a request at this point: the frame in progress is finished first.
    h.update = [&](eng::Component&) { eng::Application::Quit(); };
    eng::GameObject::Create("A")->AddComponent<Recorder>("A", &journal, h);
    engine.Step();
    EXPECT_TRUE(engine.HasQuit());
    const Journal tail = Only(journal, "A.");
    // The size is unsigned, so with fewer than three entries the subtraction below would wrap
    // around.
    ASSERT_GE(tail.size(), 3u);
    // The last three entries are the quit message, OnDisable and OnDestroy.
    EXPECT_EQ(tail[tail.size() - 3], "A.Quit");
    EXPECT_EQ(Only(journal, "LateUpdate").size(), 1u) << "the frame ran to its end first";
}

// ---- transform ----

TEST(Transform, WorldPoseFollowsTheParentChain) {
    eng::Engine engine;
    auto* parent = eng::GameObject::Create("P");
    parent->transform().localPosition = {1.f, 0.f, 0.f};
    parent->transform().localScale = {2.f, 2.f, 2.f};
    parent->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    auto* child = eng::GameObject::Create("C", parent);
    child->transform().localPosition = {1.f, 0.f, 0.f};

    // The child's (1,0,0) is scaled to (2,0,0), turned by 90 degrees about z to (0,2,0), and moved
    // by the parent's position to (1,2,0).
    const eng::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-5f);
    EXPECT_NEAR(p.y, 2.f, 1e-5f);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(child->transform().lossyScale(), (eng::Vector3{2.f, 2.f, 2.f}));

    // The way back, in reverse order: take off the parent's position to get (0,-4,0), turn by -90
    // degrees to get (-4,0,0), and divide by the scale of 2 to get (-2,0,0).
    child->transform().SetPosition({1.f, -4.f, 0.f});
    EXPECT_NEAR(child->transform().localPosition.x, -2.f, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition.y, 0.f, 1e-5f);
    // The two conversions must undo each other for a point off every axis, with position, rotation
    // and scale all in play.
    const eng::Vector3 back = parent->transform().InverseTransformPoint(parent->transform().TransformPoint({3.f, 4.f, 5.f}));
    EXPECT_NEAR(back.x, 3.f, 1e-5f);
    EXPECT_NEAR(back.y, 4.f, 1e-5f);
    EXPECT_NEAR(back.z, 5.f, 1e-5f);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const eng::Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 120, 0}, {10, 20, 30}, {350, 200, 5}, {80, 45, 270}};
    for (const auto& e : cases) {
        const eng::Quaternion q = eng::Quaternion::Euler(e);
        // Different angle triples can mean the same rotation, for example 350 and -10 degrees
        // about one axis. So the angles are turned back into a rotation and the two rotations are
        // compared.
        const eng::Quaternion again = eng::Quaternion::Euler(q.EulerAngles());
        EXPECT_LT(eng::Quaternion::Angle(q, again), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // A positive z angle turns x towards y, as 2D code expects.
    EXPECT_LT((eng::Quaternion::Euler(0, 0, 90) * eng::Vector3(1, 0, 0) - eng::Vector3(0, 1, 0)).Magnitude(), 1e-5f);
    // A positive y angle turns z towards x, which together with the line above fixes the sign
    // convention.
    EXPECT_LT((eng::Quaternion::Euler(0, 90, 0) * eng::Vector3(0, 0, 1) - eng::Vector3(1, 0, 0)).Magnitude(), 1e-5f);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    eng::Engine engine;
    auto* parent = eng::GameObject::Create("P");
    auto* a = eng::GameObject::Create("a", parent);
    auto* b = eng::GameObject::Create("b", parent);
    auto* c = eng::GameObject::Create("c", parent);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->Children(), (std::vector<eng::GameObject*>{c, a, b}));
    // An index past the end is brought back to the last place: the order becomes a, b, c.
    c->transform().SetSiblingIndex(99);
    EXPECT_EQ(parent->Children(), (std::vector<eng::GameObject*>{a, b, c}));
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    // Moving a to the end leaves b, c, a, so b is now the first child.
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject(), b);
}

}  // namespace
