// Finds by type and GetComponent answer from the engine's type index. These tests hold every answer
// to a plain walk of the scenes through the public interface, after each of a long run of random
// changes to the tree and from inside the lifecycle moments those changes call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {

// The classes the finds are asked about: derived classes, an interface beside the component base,
// and a class that derives from both.
struct IMarked {
    virtual ~IMarked() = default;
};
class Base : public eng::Component {};
class Derived : public Base {};
class Marked : public eng::Component, public IMarked {};
// Reached as Component, Base, Derived and IMarked. IMarked is a second base, so its pointer may
// differ from the component's, and the finds must return the converted one.
class DerivedMarked : public Derived, public IMarked {};
class Unrelated : public eng::Component {};

// Compares every answer with the plain walk; a difference is noted with where it was seen.
class Oracle {
public:
    // Notes are collected rather than asserted on the spot, since checks also run deep inside
    // engine callbacks. The run's loop stops once one is there.
    static std::vector<std::string>& Mismatches() {
        static std::vector<std::string> notes;
        return notes;
    }
    // Gate for the checks: SetUp opens it last and TearDown closes it first, so callbacks raised
    // while the engine is built or taken down ask nothing.
    static bool& Enabled() {
        static bool on = false;
        return on;
    }
    // The scene that DontDestroyOnLoad moves objects into. All() appends it after the scenes the
    // manager counts, which gives it the last place in the expected order.
    static eng::Scene*& Persistent() {
        static eng::Scene* scene = nullptr;
        return scene;
    }

    // The text in where ends up in each note, so a failure tells which change or which callback
    // saw the difference.
    static void CheckAll(const std::string& where) {
        if (!Enabled()) return;
        Check<eng::Component>(where, "Component");
        Check<Base>(where, "Base");
        Check<Derived>(where, "Derived");
        Check<IMarked>(where, "IMarked");
        Check<Marked>(where, "Marked");
        Check<DerivedMarked>(where, "DerivedMarked");
        Check<Unrelated>(where, "Unrelated");
    }

private:
    // Engine order: loaded scenes in load order, the persistent scene last, pre-order, then
    // component order; inactive subtrees left out unless asked.
    static void Walk(eng::GameObject* go, bool includeInactive, std::vector<eng::Component*>& out) {
        // The object's own flag is enough here: the walk comes down from the root, so an inactive
        // ancestor has already cut this branch off.
        if (!includeInactive && !go->ActiveSelf()) return;
        for (eng::Component* c : go->GetAllComponents()) out.push_back(c);
        for (eng::GameObject* child : go->Children()) Walk(child, includeInactive, out);
    }
    static std::vector<eng::Component*> All(bool includeInactive) {
        std::vector<eng::Component*> out;
        std::vector<eng::Scene*> scenes;
        for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) scenes.push_back(eng::SceneManager::GetSceneAt(i));
        if (Persistent() != nullptr) scenes.push_back(Persistent());
        for (eng::Scene* scene : scenes)
            for (eng::GameObject* root : scene->GetRootGameObjects()) Walk(root, includeInactive, out);
        return out;
    }
    template <class T>
    static std::vector<T*> Expected(const std::vector<eng::Component*>& all) {
        // The plain answer to hold the index to: a dynamic_cast of each component, in walk order,
        // which also reaches interfaces beside the component base.
        std::vector<T*> out;
        for (eng::Component* c : all)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    static void Note(const std::string& where, const char* what, const char* type) {
        Mismatches().push_back(where + ": " + what + "<" + type + ">");
    }
    template <class T>
    static void Check(const std::string& where, const char* type) {
        for (bool inactive : {false, true}) {
            const std::vector<eng::Component*> all = All(inactive);
            const std::vector<T*> expected = Expected<T>(all);
            // Whole vectors are compared, so a wrong order or a component listed twice counts as a
            // difference just as a missing one does.
            if (eng::FindObjectsOfType<T>(inactive) != expected) Note(where, inactive ? "FindObjectsOfType(inactive)" : "FindObjectsOfType", type);
            // The single find has to agree with the first entry of the list and has to be null
            // when the list is empty.
            T* first = expected.empty() ? nullptr : expected.front();
            if (eng::FindObjectOfType<T>(inactive) != first) Note(where, inactive ? "FindObjectOfType(inactive)" : "FindObjectOfType", type);
        }
        // Objects are reached through their components: one with three components is checked three
        // times, which costs time but changes nothing, and one without components is not visited.
        for (eng::Component* holder : All(true)) {
            eng::GameObject* go = holder->gameObject();
            // Taken from the object's own list whatever its active flag says, since GetComponents
            // is expected to answer for inactive objects too.
            const std::vector<T*> own = Expected<T>(go->GetAllComponents());
            if (go->GetComponents<T>() != own) Note(where, "GetComponents", type);
            if (go->GetComponent<T>() != (own.empty() ? nullptr : own.front())) Note(where, "GetComponent", type);
        }
    }
};

// Asks the finds from inside the moments a change calls, while the change is under way.
class Asker : public Base {
protected:
    // An Asker is itself a Base, so the index and the walk must agree even on whether the
    // component now waking or leaving still counts.
    void Awake() override { Oracle::CheckAll("in Awake"); }
    void OnEnable() override { Oracle::CheckAll("in OnEnable"); }
    void OnDisable() override { Oracle::CheckAll("in OnDisable"); }
    void OnDestroy() override { Oracle::CheckAll("in OnDestroy"); }
};

struct RunCase {
    const char* name;
    unsigned seed;
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

class TypeIndexRun : public ::testing::TestWithParam<RunCase> {
protected:
    // The order matters: old notes go first, the engine must exist before objects are created in
    // it, and the checks are switched on only after the persistent scene is known.
    void SetUp() override {
        eng::Log::SetConsoleEnabled(false);
        Oracle::Mismatches().clear();
        engine = std::make_unique<eng::Engine>();
        eng::GameObject* keeper = eng::GameObject::Create("Keeper");
        eng::DontDestroyOnLoad(keeper);
        // Read after DontDestroyOnLoad, because before that call the object still belongs to the
        // scene it was created in.
        Oracle::Persistent() = keeper->scene();
        // Builds a Marked root with an Asker below it, so that loading the scene also raises
        // checks while the load is under way.
        eng::SceneManager::RegisterScene("Extra", 7, [](eng::Scene&) {
            eng::GameObject* a = eng::GameObject::Create("ExtraA");
            a->AddComponent<Marked>();
            eng::GameObject::Create("ExtraB", a)->AddComponent<Asker>();
        });
        Oracle::Enabled() = true;
    }
    void TearDown() override {
        // Comes before the engine goes, as its destruction may call OnDisable and OnDestroy on
        // Askers that are still alive.
        Oracle::Enabled() = false;
        engine.reset();
        // The scene does not outlive its engine, so the pointer is cleared rather than left for
        // the next test.
        Oracle::Persistent() = nullptr;
        eng::Log::SetConsoleEnabled(true);
    }

    template <class T>
    T* Pick(std::vector<T*>& from) {
        // Guards the range below: with size 0, size - 1 would wrap round to the largest size_t.
        if (from.empty()) return nullptr;
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    // Gathers the live objects in the order they are met, without repeats. A set of pointers would
    // sort by address, and the same seed could then pick other objects on another run.
    std::vector<eng::GameObject*> Objects() {
        std::vector<eng::GameObject*> out;
        for (eng::Component* c : eng::FindObjectsOfType<eng::Component>(true))
            if (std::find(out.begin(), out.end(), c->gameObject()) == out.end()) out.push_back(c->gameObject());
        // Brings in objects that have no component and that the find therefore can't reach. A ref
        // whose object has been destroyed tests false and is skipped.
        for (const auto& ref : made)
            if (ref && std::find(out.begin(), out.end(), ref.Get()) == out.end()) out.push_back(ref.Get());
        return out;
    }
    void AddSomeComponent(eng::GameObject* go) {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0: go->AddComponent<Base>(); break;
            case 1: go->AddComponent<Derived>(); break;
            case 2: go->AddComponent<Marked>(); break;
            case 3: go->AddComponent<DerivedMarked>(); break;
            case 4: go->AddComponent<Unrelated>(); break;
            default: go->AddComponent<Asker>(); break;
        }
    }
    // An object counts as below itself, so this also catches an attempt to make it its own parent.
    static bool IsBelow(eng::GameObject* go, eng::GameObject* maybeAncestor) {
        for (eng::GameObject* p = go; p != nullptr; p = p->Parent())
            if (p == maybeAncestor) return true;
        return false;
    }

    // One random change; its name.
    std::string Change() {
        // Collected afresh for each change, as the one before may have destroyed or unloaded
        // objects.
        std::vector<eng::GameObject*> objects = Objects();
        eng::GameObject* go = Pick(objects);
        // Thirteen equal outcomes: adding a component holds two of them (2 and 3), and 11 and 12
        // both fall through to the frame step, so a frame comes about twice in thirteen changes.
        switch (std::uniform_int_distribution<int>(0, 12)(random)) {
            case 0:
                made.emplace_back(eng::GameObject::Create("Root"));
                return "a root made";
            case 1:
                if (go == nullptr) return "nothing";
                made.emplace_back(eng::GameObject::Create("Child", go));
                return "a child made";
            case 2:
            case 3:
                if (go == nullptr) return "nothing";
                AddSomeComponent(go);
                return "a component added";
            case 4: {
                if (go == nullptr) return "nothing";
                std::vector<eng::Component*> own = go->GetAllComponents();
                eng::Destroy(Pick(own));
                return "a component sent to the destroy pass";
            }
            case 5:
                if (go == nullptr || go->name == "Keeper") return "nothing";
                eng::Destroy(go);
                return "an object sent to the destroy pass";
            case 6:
                if (go == nullptr) return "nothing";
                go->SetActive(!go->ActiveSelf());
                return "an object's active flag flipped";
            case 7: {
                eng::GameObject* parent = Pick(objects);
                // The parent is picked from the same list and can be the object or one of its
                // descendants; moving there would close a loop in the tree.
                if (go == nullptr || (parent != nullptr && IsBelow(parent, go))) return "nothing";
                // One move in four makes the object a root, whichever parent was picked.
                go->SetParent(std::uniform_int_distribution<int>(0, 3)(random) == 0 ? nullptr : parent);
                return "an object moved";
            }
            case 8:
                if (go == nullptr) return "nothing";
                // The index runs from 0 to 4 whatever the number of siblings, so places past the
                // end are asked for too.
                go->transform().SetSiblingIndex(std::uniform_int_distribution<int>(0, 4)(random));
                return "sibling order changed";
            case 9:
                // Only roots are kept across loads here; a child is passed over.
                if (go == nullptr || go->Parent() != nullptr) return "nothing";
                eng::DontDestroyOnLoad(go);
                return "a root kept across loads";
            case 10:
                // The scene's presence decides: absent, it is asked for; present, an even draw
                // either merges it into the active scene or unloads it.
                if (eng::SceneManager::GetSceneByName("Extra") == nullptr) {
                    eng::SceneManager::LoadSceneAsync("Extra", eng::LoadSceneMode::Additive);
                    return "a scene asked for";
                }
                if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
                    eng::SceneManager::MergeScenes(*eng::SceneManager::GetSceneByName("Extra"), eng::SceneManager::GetActiveScene());
                    return "a scene merged";
                }
                eng::SceneManager::UnloadSceneAsync("Extra");
                return "a scene unloaded";
            default:
                engine->Step();
                return "a frame";
        }
    }

    std::unique_ptr<eng::Engine> engine;
    // Seeded from the case alone, so a failing seed replays the same changes.
    std::mt19937 random{GetParam().seed};
    // Refs rather than plain pointers, because the objects may be destroyed between one change and
    // the next.
    std::vector<eng::Ref<eng::GameObject>> made;
};

TEST_P(TypeIndexRun, EveryAnswerMatchesAWalkOfTheScenesAfterEveryChange) {
    // Stops at the first difference, so that the first note names the change that caused it and
    // not a later consequence.
    for (int i = 0; i < 300 && Oracle::Mismatches().empty(); ++i) {
        const std::string change = Change();
        Oracle::CheckAll("after change " + std::to_string(i) + " (" + change + ")");
    }
    // One more frame lets the work that the last changes left for a step take place before the
    // final check.
    engine->Step();
    Oracle::CheckAll("after the last frame");
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(Oracle::Mismatches().empty()) << Oracle::Mismatches().front() << " and "
                                               << Oracle::Mismatches().size() - 1 << " more";
    // Without this, a run that left nothing behind would pass by comparing empty lists.
    EXPECT_FALSE(eng::FindObjectsOfType<eng::Component>(true).empty()) << "the run built nothing to ask about";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TypeIndexRun,
                         ::testing::Values(RunCase{"Seed1", 1}, RunCase{"Seed7", 7}, RunCase{"Seed42", 42},
                                           RunCase{"Seed2024", 2024}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A class first met after a find was answered is found by the next find of a type it derives from.
TEST(TypeIndex, AClassFirstAttachedAfterAFindIsFoundByTheNextOne) {
    eng::Engine engine;
    eng::GameObject* go = eng::GameObject::Create("Holder");
    go->AddComponent<Base>();
    ASSERT_EQ(eng::FindObjectsOfType<Base>().size(), 1u);
    // Local to this test, so no other test can have attached it and made it known beforehand.
    class LateKind : public Derived {};
    auto* late = go->AddComponent<LateKind>();
    const std::vector<Base*> found = eng::FindObjectsOfType<Base>();
    ASSERT_EQ(found.size(), 2u);
    // Component order holds for the late class as well: it was added second and is found second.
    EXPECT_EQ(found[1], late);
    EXPECT_EQ(go->GetComponent<Derived>(), late);
    EXPECT_EQ(eng::FindObjectOfType<IMarked>(), nullptr);
}

// Two engines keep their own indexes; the live one answers.
TEST(TypeIndex, EachEngineAnswersFromItsOwnScenes) {
    eng::Engine first;
    auto* mine = eng::GameObject::Create("First")->AddComponent<Marked>();
    EXPECT_EQ(eng::FindObjectOfType<IMarked>(), mine);
    {
        eng::Engine second;
        // The newer engine is now the live one, and the object made in the first must not show
        // through.
        EXPECT_EQ(eng::FindObjectOfType<IMarked>(), nullptr);
        auto* theirs = eng::GameObject::Create("Second")->AddComponent<DerivedMarked>();
        EXPECT_EQ(eng::FindObjectOfType<IMarked>(), theirs);
    }
    // With the inner engine destroyed, the first is live again and its index still holds its own
    // component.
    EXPECT_EQ(eng::FindObjectOfType<IMarked>(), mine);
}

}  // namespace
