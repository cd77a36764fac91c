/*
 * Drives scene loading in the narrative engine from end to end, from JSON records to built
 * controllers, focus, camera, saved state and analytics. The base fixture writes templates and
 * three scenes into a fresh world, loads them and initialises the scene manager; tests then change
 * or reload scenes and compare ids, events and logs. Much of the state is static and shared by the
 * process, so it is reset on both sides of a test. Two derived fixtures add a screen transition
 * stepped frame by frame, and a table of save restores that carry a wait record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/save/DatesManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "narrative/CameraDrag.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityDatabaseLoader.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NSceneObject.h"
#include "narrative/engine/QuarnRandom.h"
#include "services/Quarn.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;
using Ids = std::vector<int32_t>;
using Wait = NSceneController::RuntimeData::OverwrittenWaitActivity;

// Stands in for the analytics backend and keeps what it is sent, so a test can count events by
// name or compare the parameters of the latest one. An event without data is stored with an empty
// list, which lets both overloads be read the same way.
class SentEvents : public AnalyticsEvents::Sender {
public:
    // Events stay in order of arrival, so sent.back() is the latest. Parameters keep the order in
    // which the data is iterated, and the comparisons with IDScene, Region and Automatic depend on
    // that order.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sent;
    void SendEvent(std::string_view name) override { sent.push_back({std::string(name), {}}); }
    // Values are flattened to text, so expected values are strings as well: region 4 compares as
    // "4" and a false flag as "False".
    void SendEvent(std::string_view name, const AnalyticsData& data) override {
        std::vector<std::pair<std::string, std::string>> values;
        for (const auto& [k, v] : data) values.emplace_back(k, v.Text());
        sent.push_back({std::string(name), values});
    }
};

// Scenes 3 (region 2) and 5 (region 4), each with a controller template and an object template for
// every activity; scene 3 rolls for most of its activities so selections vary with the seed.
class NarrativeScenes : public NarrativeWorld {
protected:
    // The order matters. Static state is cleared first, templates and characters are written next,
    // and only then are the records loaded and the manager initialised, because Initialize drops a
    // scene whose controller template does not load.
    void SetUp() override {
        NarrativeWorld::SetUp();
        ResetScenes();
        // The fixture keeps its own pointer to the sender it registers, so tests can read the
        // events later. TearDown registers null to keep this test's sender from receiving events
        // of the next one.
        events = std::make_shared<SentEvents>();
        AnalyticsEvents::Register(events);
        RegisterNarrativeSceneTemplateTypes();
        for (const char* name : {"Zuzi", "Brommel", "Wren", "Marla"})
            WriteData(std::string("FlowvineCharacters/") + name, {{"name", name}, {"nameText", name}});
        WriteData("Prefabs/Controller", {{"name", "SceneController"}, {"components", {{{"type", "NSceneController"}}}}});
        WriteData("Prefabs/Backdrop", {{"name", "Backdrop"}, {"components", {{{"type", "NGenericSceneRootObject"}}}}});
        WriteData("Prefabs/Lamp", {{"name", "Lamp"}, {"components", {{{"type", "NSceneObject"}}}}});
        // Merged into the rules of scene 3's activities. Those of scene 5 do not use it, so tests
        // that need exact ids there do not depend on the seed.
        const json rolled = {{"alwaysShow", false}, {"showProbability", 50}};
        json three = json::array();
        three.push_back(Character(3001, {"Zuzi"}, rolled));
        three.push_back(Character(3002, {"Brommel"}, rolled));
        three.push_back(Character(3003, {"Wren"}, rolled));
        three.push_back(Character(3004, {"Marla"}, rolled));
        // Eight items join the four characters, giving twelve rolled activities. That many choices
        // make it very unlikely that selections under several seeds all come out equal.
        for (int id = 3005; id <= 3012; ++id) three.push_back(Item(id, rolled));
        // Scene 5 covers the wait cases: 5003 has appearMode 1 and pulls in 5002, so it can be a
        // wait activity, while 5004 has appearMode 0 and is refused. Brommel in 5001 is the only
        // character here, which the focus by name relies on.
        json five = json::array({Character(5001, {"Brommel"}), Item(5002), Item(5003, {{"appearMode", 1}, {"overwrittenActivities", {5002}}}),
                                 Item(5004, {{"appearMode", 0}})});
        json sceneThree = Scene(3, three, vars::SceneA);
        sceneThree["ownerRegion"] = 2;
        sceneThree["sceneController"] = "Prefabs/Controller";
        sceneThree["sceneRootObjects"] = {"Prefabs/Backdrop"};
        sceneThree["sceneObjects"] = {"Prefabs/Lamp"};
        json sceneFive = Scene(5, five, vars::SceneB);
        sceneFive["ownerRegion"] = 4;
        sceneFive["sceneController"] = "Prefabs/Controller";
        // Scene 7 is excluded as locked and gets no ownerRegion, so it counts as region 0. It
        // still has a controller template, as it must be possible to show it.
        json locked = Scene(7, json::array({Item(7001)}));
        locked["sceneController"] = "Prefabs/Controller";
        locked["exclusions"] = {{"locked", true}};
        scenes = {sceneThree, sceneFive, locked};
        Load(scenes);
        NSceneManager::Initialize();
    }
    // Undoes SetUp in reverse: the scene state goes while the world underneath still exists, and
    // the base fixture tears that world down last.
    void TearDown() override {
        ResetScenes();
        AnalyticsEvents::Register(nullptr);
        NarrativeWorld::TearDown();
    }
    // These four keep static state that outlives a fixture. Leaving one out would let a seed, a
    // current scene or a wait record from one test decide what the next one shows.
    static void ResetScenes() {
        NSceneManager::ResetForTests();
        NSceneController::RuntimeData::ResetForTests();
        QuarnRandom::ResetForTests();
        NarrativeAssets::ResetForTests();
    }
    // Builds on Item with type 1 and appends character paths to the empty array Item has put
    // there. The names must be among those SetUp writes under FlowvineCharacters, as the path is
    // made from the name alone.
    json Character(int id, std::vector<std::string> names, json rules = json::object()) {
        json activity = Item(id, std::move(rules), 1);
        for (const std::string& n : names) activity["characters"].push_back("FlowvineCharacters/" + n);
        return activity;
    }
    // Has a side effect besides returning the record: it writes the object template the record
    // points to. Item(5002) writes Prefabs/Activities/A5002 with activityId 5002. A test that
    // wants an activity without a template calls Activity directly instead.
    json Item(int id, json rules = json::object(), int type = 0) {
        const std::string path = "Prefabs/Activities/A" + std::to_string(id);
        WriteData(path, {{"name", "A" + std::to_string(id)},
                         {"components", {{{"type", "NActivityController"}, {"activityId", id}}}}});
        json activity = Activity(id, type, AllDay(std::move(rules)));
        activity["activityControllerPrefabPathInResources"] = path;
        activity["characters"] = json::array();
        return activity;
    }
    // Returns ids in the order the scene generated them, so comparing two results checks order as
    // well as content. Without a current scene the list is empty, hence tests that compare
    // selections should first be sure a scene was built.
    static Ids Shown() {
        NSceneController* current = NSceneManager::CurrentScene();
        Ids ids;
        if (!current) return ids;
        for (NActivityData* a : current->generatedActivities) ids.push_back(a->id);
        return ids;
    }
    // Changes at once, with no forced activities and with the focus flag set. The id is a request,
    // not a promise: while a wait activity is in force, Go(3) ends up in scene 5.
    static void Go(int id) { NSceneManager::ChangeToSceneWithoutTransition(id, std::nullopt, true); }
    static void Reload() { NSceneManager::ReloadCurrentSceneWithoutTransition(std::nullopt, true); }
    // Adds the comparison result, which is 1 for a matching name and 0 otherwise.
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& e : events->sent) n += e.first == name;
        return n;
    }

    std::shared_ptr<SentEvents> events;
    json scenes;   // the database's records, as the data holds them
};

// Scene 3 lists one root object and one scene object, so those counts are fixed. How many
// activities appear depends on the seed, so controllers are compared with the chosen records
// instead of with a number.
TEST_F(NarrativeScenes, ALoadBuildsRootsObjectsAndTheChosenActivitiesUnderTheHolder) {
    Go(3);
    NSceneController* scene = NSceneManager::CurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->SceneId(), 3);
    ASSERT_EQ(scene->generatedRootObjects.size(), 1u);
    EXPECT_EQ(scene->generatedRootObjects[0]->GetComponent<NGenericSceneRootObject>()->SceneData(), scene->SceneData());
    ASSERT_EQ(scene->GeneratedSceneObjects().size(), 1u);
    ASSERT_TRUE(scene->activitiesRoot);
    EXPECT_EQ(scene->activitiesRoot->name, "Activities");
    EXPECT_EQ(scene->GeneratedActivityControllers().size(), scene->generatedActivities.size());
    for (NActivityController* c : scene->GeneratedActivityControllers())
        EXPECT_EQ(c->gameObject()->Parent(), scene->activitiesRoot.Get());
    EXPECT_TRUE(NSceneController::RuntimeData::Initialized);
    EXPECT_EQ(NSceneManager::RuntimeData::LastLoadedSceneDate(), NTimeManager::CurrentTime());
}

TEST_F(NarrativeScenes, ReloadsWithinTheHourShowTheSameSelection) {
    Go(3);
    const Ids first = Shown();
    const int32_t seed = NSceneController::RuntimeData::GenerationSeed();
    Reload();
    EXPECT_EQ(Shown(), first);
    // The clock starts at 9:30, so this is the last second of the hour in which the seed was made.
    // One second later a reload would draw a new one.
    SetGameTime(eng::DateTime(2024, 3, 5, 9, 59, 59));
    Reload();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(NSceneController::RuntimeData::GenerationSeed(), seed);
    EXPECT_FALSE(NSceneController::RuntimeData::SeedChangedInLastLoad);
}

// Scene 5 is built in between, so the earlier selection of scene 3 cannot simply be read off a
// controller that is still there. It has to come from state kept across loads.
TEST_F(NarrativeScenes, ComingBackWithinTheHourShowsTheEarlierSelection) {
    Go(3);
    const Ids first = Shown();
    Go(5);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    Go(3);
    EXPECT_EQ(Shown(), first);
}

TEST_F(NarrativeScenes, AfterTheFullHourANewSeedResetsEveryScenesState) {
    Go(3);
    const int32_t seed = NSceneController::RuntimeData::GenerationSeed();
    // Scene 5 is never loaded in this test. Giving it an overwritten list shows that a new seed
    // clears the state of scenes other than the one being reloaded.
    NActivityDatabase::GetSceneById(5)->runtimeData.OverwrittenActivities({5002});
    std::set<Ids> selections{Shown()};
    // Each step lands exactly on the full hour, which already counts as due. With the selection
    // from 9:30 there are seven in all; the set merges equal ones, and two distinct ones are
    // enough to pass.
    for (int hour = 10; hour < 16; ++hour) {
        SetGameTime(eng::DateTime(2024, 3, 5, hour, 0, 0));
        Reload();
        EXPECT_TRUE(NSceneController::RuntimeData::SeedChangedInLastLoad) << hour;
        selections.insert(Shown());
    }
    EXPECT_NE(NSceneController::RuntimeData::GenerationSeed(), seed);
    EXPECT_TRUE(NActivityDatabase::GetSceneById(5)->runtimeData.OverwrittenActivities().empty());
    EXPECT_GT(selections.size(), 1u) << "new seeds choose anew";
}

TEST_F(NarrativeScenes, CheckForSceneReloadReloadsOnlyOnceTheBlockIsDue) {
    eng::GameObject* host = eng::GameObject::Create("Host");
    NGameManager* manager = host->AddComponent<NGameManager>();
    EXPECT_EQ(NGameManager::Instance(), manager);
    EXPECT_EQ(eng::Application::targetFrameRate, 60);
    // Three answers are checked in turn: false while nothing has been built, false right after the
    // load at 9:30, and true at 10:00:00, when the call also performs the reload.
    EXPECT_FALSE(manager->CheckForSceneReload()) << "before the first build";
    manager->LoadSceneByID(3);
    EXPECT_FALSE(manager->CheckForSceneReload());
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_TRUE(manager->CheckForSceneReload());
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
}

TEST_F(NarrativeScenes, FocusGoesToTheForcedActivityElseByNameAndUnmatchedNamesLeaveIt) {
    NSceneManager::ChangeToSceneWithoutTransition(5, Ids{5002}, true);
    NSceneController* scene = NSceneManager::CurrentScene();
    ASSERT_NE(scene->FocusedActivity(), nullptr);
    EXPECT_EQ(scene->FocusedActivity()->Id(), 5002);
    // Neither name belongs to an activity in scene 5, so the focus stays on 5002. In the next call
    // Zuzi is missing too, but the second name matches Brommel's activity 5001.
    scene->SetFocusedActivityByName({"Nobody", "Noone"});
    EXPECT_EQ(scene->FocusedActivity()->Id(), 5002);
    scene->SetFocusedActivityByName({"Zuzi", "Brommel"});
    EXPECT_EQ(scene->FocusedActivity()->Id(), 5001);
    // An id the scene does not show is ignored in the same way: the focus neither moves nor
    // becomes null.
    scene->SetFocusedActivityById(9999);
    EXPECT_EQ(scene->FocusedActivity()->Id(), 5001);
    // The reload forces no ids, so the choice falls back to names. From here on the current scene
    // is asked for again, since a load may replace the controller that scene points to.
    NSceneManager::ReloadCurrentSceneWithoutTransition(std::nullopt, true);
    ASSERT_NE(NSceneManager::CurrentScene()->FocusedActivity(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->FocusedActivity()->Id(), 5001) << "Brommel, since no Zuzi shows";
}

TEST_F(NarrativeScenes, AWaitActivityTakesOverEveryLoadUntilItsRecordIsReset) {
    auto log = eng::LogCapture::Start();
    // Only an activity with the right appear mode can hold the player waiting. 5004 is refused
    // with one error and leaves no wait activity behind.
    EXPECT_FALSE(Wait::Overwrite(5004, eng::TimeSpan::FromMinutes(10)));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Activity 5004 doesn't has AppearMode set to OnlyShowThis, set first them "
                                               "for overwrite as wait activity."),
              1);
    EXPECT_EQ(Wait::ActivityData(), nullptr);

    Go(3);
    ASSERT_TRUE(Wait::Overwrite(5003, eng::TimeSpan::FromMinutes(10)));
    EXPECT_EQ(Wait::LeftWaitTime(), eng::TimeSpan::FromMinutes(10));
    // The running scene is 3, yet the reload lands in scene 5, the owner of 5003. The list holds
    // 5003 first and then 5002, which it brings along; 5001 and 5004 stay out. Scene 5 is also
    // what gets stored as the last loaded scene.
    Reload();
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    EXPECT_EQ(Shown(), (Ids{5003, 5002}));
    EXPECT_EQ(NSceneManager::CurrentScene()->FocusedActivity()->Id(), 5003);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastLoadedScene"), 5);

    SetGameTime(eng::DateTime(2024, 3, 5, 9, 55, 0));   // past its appear window
    Wait::ResetForTests();                              // a restart reads the record anew
    // The window ran from 9:30 to 9:40 and it is now 9:55, but the record has not been ended, so
    // the wait still takes over. Both conditions must be met before it lets go: the window is past
    // and EndOverwrite was called.
    Go(3);
    EXPECT_EQ(Shown(), (Ids{5003, 5002}));
    Wait::EndOverwrite();   // ended and its window is over: no longer in force
    Go(3);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);

    ASSERT_TRUE(Wait::Overwrite(5003, eng::TimeSpan::FromMinutes(10)));
    // This second window runs from 9:55 to 10:05 and is still open. ResetData drops the record
    // regardless, unlike EndOverwrite, whose effect also depends on the window being over.
    Wait::ResetData();
    Go(3);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
}

TEST_F(NarrativeScenes, TheFirstLoadSendsNoSceneLoadAndLaterOnesDo) {
    int ready = 0;
    NSceneManager::OnSceneIsReady.Add([&] { ++ready; });
    // No transition controller exists in this fixture, so ChangeToScene finishes within the call
    // and the counters can be read straight away. The first build neither sends SceneLoad nor
    // raises OnSceneIsReady.
    NSceneManager::ChangeToScene(3);
    EXPECT_EQ(Sent("SceneLoad"), 0);
    EXPECT_EQ(ready, 0);
    NSceneManager::ChangeToScene(5);
    ASSERT_EQ(Sent("SceneLoad"), 1);
    EXPECT_EQ(events->sent.back().second,
              (std::vector<std::pair<std::string, std::string>>{{"IDScene", "5"}, {"Region", "4"}, {"Automatic", "False"}}));
    EXPECT_EQ(ready, 1);
    auto log = eng::LogCapture::Start();
    // Asking for the scene already shown is answered with a warning that points to
    // ReloadCurrentScene, and scene 5 remains current.
    NSceneManager::ChangeToScene(5);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning,
                         "For load a scene with the same id of the current scene, use ReloadCurrentScene instead."),
              1);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
}

TEST_F(NarrativeScenes, UnknownIdsAndReloadsWithoutASceneChangeNothing) {
    auto log = eng::LogCapture::Start();
    // Both variants, with and without a transition, must log the error, hence the count of two.
    // The same pairing is used for the unknown id 99 below.
    NSceneManager::ReloadCurrentScene();
    NSceneManager::ReloadCurrentSceneWithoutTransition(std::nullopt, true);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "No scene to reload."), 2);
    Go(3);
    NSceneController* current = NSceneManager::CurrentScene();
    NSceneManager::ChangeToScene(99);
    Go(99);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Scene with id 99 not found."), 2);
    // Comparing the pointer instead of the scene id proves that the scene was not quietly rebuilt
    // either.
    EXPECT_EQ(NSceneManager::CurrentScene(), current);
}

TEST_F(NarrativeScenes, ALockedSceneShowsButIsNotRemembered) {
    Go(3);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastLoadedScene"), 3);
    Go(7);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 7);
    EXPECT_EQ(Shown(), Ids{7001});
    // The stored id stays at 3 although 7 is on screen, so a locked scene does not become the one
    // remembered as last loaded.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastLoadedScene"), 3);
    EXPECT_EQ(NSceneManager::GetUnlockedScenes().count(7), 0u);
    EXPECT_EQ(NSceneManager::GetSameRegionScenes(4).size(), 1u);
    // Without an argument the region is taken from the current scene. That is 7 in region 0, so
    // scene 3 of region 2 is not in the result.
    EXPECT_EQ(NSceneManager::GetSameRegionScenes()->count(3), 0u) << "scene 7 is of region 0";
}

TEST_F(NarrativeScenes, AFreshLastLoadedSceneIsOneAndSetsTheShuffleDate) {
    // Has to come before LastLoadedSceneId, because that getter writes: with no key stored it
    // saves 1 and sets the shuffle date to the current time.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("LastLoadedScene"));
    EXPECT_EQ(NSceneManager::LastLoadedSceneId(), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastLoadedScene"), 1);
    EXPECT_EQ(NSceneManager::LastSceneShuffleDate(), NTimeManager::CurrentTime());
    // From 9:30 to the full hour at 10:00 leaves 30 minutes. At 10:00:01 the remaining time is
    // held at zero and does not turn into minus one second.
    EXPECT_EQ(NSceneManager::LeftTimeForSceneShuffle(), eng::TimeSpan::FromMinutes(30));
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 0, 1));
    EXPECT_EQ(NSceneManager::LeftTimeForSceneShuffle(), eng::TimeSpan::Zero());
}

// Follows the forced list through the chain: Go passes none, the first listener returns 5002, the
// second receives that and adds 5004, and OnSceneLoadEnd reports both. The listeners capture
// locals by reference, so no load may reach them after the body has returned.
TEST_F(NarrativeScenes, EachLoadStartListenerGetsTheListBeforeIt) {
    std::vector<std::optional<Ids>> seen;
    NSceneManager::AddOnSceneLoadStart([&](int, std::optional<Ids> forced) {
        seen.push_back(forced);
        return std::optional<Ids>(Ids{5002});
    });
    NSceneManager::AddOnSceneLoadStart([&](int, std::optional<Ids> forced) {
        seen.push_back(forced);
        // A listener may be handed no list at all, so an empty one is the starting point before
        // appending.
        Ids more = forced.value_or(Ids{});
        more.push_back(5004);
        return std::optional<Ids>(more);
    });
    std::optional<Ids> ended;
    NSceneManager::OnSceneLoadEnd.Add([&](NSceneController*, const std::optional<Ids>& forced) { ended = forced; });
    Go(5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(seen[1], Ids{5002});
    EXPECT_EQ(ended, (Ids{5002, 5004}));
    const Ids shown = Shown();
    // Only the first two ids are compared. The scene may show further activities after the forced
    // ones, and their order is not the point here.
    EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 2), (Ids{5002, 5004})) << "the forced ones come first";
}

TEST_F(NarrativeScenes, TenChangesLeaveOneHolderAndOneController) {
    // Even steps go to scene 5 and odd ones to scene 3, so the last step, 9, ends in scene 3. This
    // is why one NSceneObject is expected below: scene 3 has a lamp, scene 5 lists no scene
    // objects.
    for (int i = 0; i < 10; ++i) Go(i % 2 ? 3 : 5);
    // One frame passes before counting, so objects whose removal is left to the end of a frame are
    // not counted as leftovers.
    engine->Step();
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<NSceneController>(true).size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<NActivityController>(true).size(),
              NSceneManager::CurrentScene()->generatedActivities.size());
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<NSceneObject>(true).size(), 1u);
    int named = 0;
    for (NActivityController* c : eng::GameObject::FindObjectsOfType<NActivityController>(true))
        named += c->gameObject()->Parent() && c->gameObject()->Parent()->name == "Activities";
    EXPECT_EQ(named, int(NSceneManager::CurrentScene()->generatedActivities.size()));
    // The lookup goes by name, so a holder left over from an earlier scene could be found in place
    // of the current one.
    EXPECT_EQ(eng::GameObject::Find("Activities"), NSceneManager::CurrentScene()->activitiesRoot.Get());
}

TEST_F(NarrativeScenes, ActivitiesLoadedIntoTheRunningSceneReplaceTheirOlderCopies) {
    Go(5);
    NSceneController* scene = NSceneManager::CurrentScene();
    NActivityController* before = scene->GetGeneratedActivityControllerById(5002);
    ASSERT_NE(before, nullptr);
    auto copies = [&](int32_t id) {
        return std::count_if(scene->generatedActivities.begin(), scene->generatedActivities.end(),
                             [id](NActivityData* a) { return a->id == id; });
    };
    // 5003 brings 5002 along as well, so every copy of 5002 gives way to the one new copy.
    const size_t count = scene->generatedActivities.size() - size_t(copies(5002)) + 1;
    // A list of five with two copies of 5002 would end up at 5 - 2 + 1 = 4. The old copies are
    // removed, the new one goes to the back, and the id is recorded in the scene's overwritten
    // activities.
    scene->LoadAcitivitiesWithoutTransition({5002});
    NActivityController* after = scene->GetGeneratedActivityControllerById(5002);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "made again";
    EXPECT_EQ(scene->generatedActivities.size(), count);
    EXPECT_EQ(scene->generatedActivities.back()->id, 5002);
    EXPECT_EQ(copies(5002), 1);
    EXPECT_EQ(NActivityDatabase::GetSceneById(5)->runtimeData.OverwrittenActivitiesWithoutRandom(), Ids{5002});
    scene->LoadActivitiesWithoutReload({5004});   // no transition here: at once
    EXPECT_EQ(scene->generatedActivities.back()->id, 5004);
    EXPECT_EQ(copies(5004), 1);
    // The total is unchanged this time, as 5004 was already shown once: one copy leaves and one is
    // added.
    EXPECT_EQ(scene->generatedActivities.size(), count);
}

TEST_F(NarrativeScenes, ScenesAndActivitiesWithoutTemplatesAreSkippedWithALog) {
    // SetUp has already initialised the manager with other scenes, so it is cleared before the
    // database is replaced.
    NSceneManager::ResetForTests();
    json broken = Scene(9, json::array({Item(9001)}));
    broken["sceneController"] = "Prefabs/Missing";
    // 8002 is made with Activity and not Item, so it has no template path. The other two show that
    // a single bad activity is skipped without losing the rest of its scene.
    json partial = Scene(8, json::array({Item(8001), Activity(8002, 0, AllDay()), Item(8003)}));
    partial["sceneController"] = "Prefabs/Controller";
    Load({broken, partial});
    // Capturing starts before Initialize because the missing controller template of scene 9 is
    // reported there, and not when a scene is loaded. The missing activity template shows up only
    // in Go(8).
    auto log = eng::LogCapture::Start();
    NSceneManager::Initialize();
    EXPECT_EQ(NSceneManager::Scenes().count(9), 0u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "names a controller template that does not load"), 1);
    Go(8);
    Ids shown = Shown();
    std::sort(shown.begin(), shown.end());   // in the shuffle's order
    EXPECT_EQ(shown, (Ids{8001, 8003}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The activity (8002) A8002 has no object template"), 1);
}

// The camera drag follows each load: clamped and dragged for a normal scene, set on the focused
// activity's x; held still and unclamped while a wait activity is shown.
TEST_F(NarrativeScenes, EachLoadSetsUpTheCameraDrag) {
    eng::GameObject::Create("Quarn")->AddComponent<Quarn>();
    eng::GameObject* eye = eng::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<eng::Camera>();
    auto* drag = eye->AddComponent<CameraDrag>();
    NSceneData& five = *NActivityDatabase::GetSceneById(5);
    // The record is changed before the load that reads it. Bounds of 50 either way keep clamping
    // from hiding where the camera is placed: x comes from the focused activity and not from the 7
    // given here, while y stays at 1.
    five.cameraSettings.position = {7.f, 1.f, -10.f};
    five.cameraSettings.fov = 45.f;
    five.cameraSettings.frontMoveBounds = {{-50.f, -50.f, 0.f}, {50.f, 50.f, 0.f}};
    // Starts from the opposite of what the load must set, otherwise the first check would pass
    // even if the load did nothing.
    drag->RestrictPositionInsideBounds(false);
    Go(5);
    EXPECT_TRUE(drag->restrictPositionInsideBounds);
    EXPECT_EQ(drag->draggableDirection, CameraDrag::DragDirection::All);
    ASSERT_NE(NSceneManager::CurrentScene()->FocusedActivity(), nullptr);
    EXPECT_FLOAT_EQ(drag->Position().x, NSceneManager::CurrentScene()->FocusedActivity()->transform().position().x);
    EXPECT_FLOAT_EQ(drag->Position().y, 1.f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f);

    ASSERT_TRUE(Wait::Overwrite(5003, eng::TimeSpan::FromMinutes(10)));
    // A value other than the scene's 45 tells a camera that was set up again from one left alone.
    // The first reload passes the focus flag and returns it to 45; the second does not and it
    // stays at 20.
    camera->fieldOfView = 20.f;
    Reload();
    EXPECT_FALSE(drag->restrictPositionInsideBounds);
    EXPECT_EQ(drag->draggableDirection, CameraDrag::DragDirection::None);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f) << "focused, so initialised";
    camera->fieldOfView = 20.f;
    NSceneManager::ReloadCurrentSceneWithoutTransition(std::nullopt, false);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.f) << "without the focus flag the camera is left alone";
}

// The root object's screen transition in place: a change behind it waits until the screen is
// covered (the 0.75 s asked for, fifteen frames of 0.05 s, after the frame that asked).
class NarrativeScenesBehindTheTransition : public NarrativeScenes {
protected:
    void SetUp() override {
        NarrativeScenes::SetUp();
        eng::GameObject* root = eng::GameObject::Create("Quarn");
        // The root is switched on only after the fade has its material and quarn its transitions,
        // so code that runs on activation finds both in place.
        root->SetActive(false);
        Quarn* quarn = root->AddComponent<Quarn>();
        eng::GameObject* holder = eng::GameObject::Create("TransitionController", root);
        fade = holder->AddComponent<TransitionController>();
        auto material = std::make_shared<eng::Material>();
        material->SetFloat("_Threshold", 0.f);
        fade->fadeMaterial = material;
        quarn->transitions = fade;
        root->SetActive(true);
        engine->Step();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use fade
        // without checking that it is the transition in use.
        ASSERT_EQ(Quarn::Transitions(), fade);
        NSceneManager::OnSceneIsReady.Add([this] { ++ready; });
        // Notes the scene id of each finished load in order, with -1 for a load that ends without
        // a controller. The base SetUp loads no scene, so the list starts empty.
        NSceneManager::OnSceneLoadEnd.Add([this](NSceneController* c, const std::optional<Ids>&) {
            built.push_back(c != nullptr ? c->SceneId() : -1);
        });
    }
    bool Covered() const { return fade->FadeValue() >= 1.f; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    TransitionController* fade = nullptr;
    int ready = 0;
    std::vector<int> built;
};

TEST_F(NarrativeScenesBehindTheTransition, TheFirstSceneIsBuiltAtOnceAsTheScreenUncovers) {
    // Starts the fade by hand before the first change. With no scene to hide, the build does not
    // wait for a cover, and the fade then runs out within 40 frames, which is 2 s.
    fade->ForceTransition();
    NSceneManager::ChangeToScene(3);
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr) << "built in the same call";
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    EXPECT_EQ(built, std::vector<int>{3});
    EXPECT_TRUE(fade->IsFading());
    EXPECT_TRUE(engine->StepUntil([this] { return !fade->IsFading(); }, 40));
    EXPECT_FLOAT_EQ(fade->FadeValue(), 0.f) << "uncovered";
    EXPECT_EQ(Sent("SceneLoad"), 0);
    EXPECT_EQ(ready, 0);
}

TEST_F(NarrativeScenesBehindTheTransition, ALaterChangeWaitsForTheCoverThenSwapsAndUncovers) {
    NSceneManager::ChangeToScene(3);
    // Twenty frames of 0.05 s make one second, longer than a 0.75 s cover, so the next request
    // does not begin in the middle of the first fade.
    Frames(20);
    // The meadow is scene 3 and the harbour scene 5. A Ref turns false once its object is
    // destroyed, so it can still be tested after the swap, when a plain pointer could not.
    const eng::Ref<NSceneController> meadow(NSceneManager::CurrentScene());
    const size_t meadowActivities = meadow->GeneratedActivityControllers().size();
    NSceneManager::ChangeToScene(5);
    EXPECT_EQ(NSceneManager::CurrentScene(), meadow.Get()) << "nothing changes before the screen is covered";
    EXPECT_EQ(Sent("SceneLoad"), 0);
    int frames = 0;
    while (NSceneManager::CurrentScene() == meadow.Get() && frames < 40) {
        // The check comes before the step, so frames is the number of steps already run. The
        // screen may not be covered until 0.75 / 0.05 = 15 of them have passed; the limit of 40
        // stops the loop if the swap never comes.
        if (frames < 15) {
            EXPECT_FALSE(Covered()) << "frame " << frames;
        }
        EXPECT_EQ(meadow->GeneratedActivityControllers().size(), meadowActivities) << "the meadow stays whole until then";
        engine->Step();
        ++frames;
    }
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17) << "the cover takes the 0.75 s asked for";
    EXPECT_FALSE(meadow) << "the meadow went once the harbour was built";
    // The event was still missing right after the request, so it belongs to the swap and not to
    // the call that asked for it.
    EXPECT_EQ(Sent("SceneLoad"), 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(built, (std::vector<int>{3, 5}));
    EXPECT_TRUE(fade->IsFading()) << "the screen uncovers again";
    EXPECT_TRUE(engine->StepUntil([this] { return !fade->IsFading(); }, 40));
    EXPECT_FLOAT_EQ(fade->FadeValue(), 0.f);
}

TEST_F(NarrativeScenesBehindTheTransition, ASecondRequestDuringTheCoverRestartsItAndOnlyTheLastOneIsBuilt) {
    NSceneManager::ChangeToScene(3);
    Frames(20);
    NSceneManager::ChangeToScene(5);
    // Four frames are 0.2 s, well short of the cover, so scene 3 is still current and is the one
    // the reload asks for.
    Frames(4);
    NSceneManager::ReloadCurrentScene();
    // Capturing starts after the reload was requested and still sees the warning, which means it
    // is logged when the change runs behind the cover and not when it is asked for.
    auto log = eng::LogCapture::Start();
    ASSERT_TRUE(engine->StepUntil([this] { return built.size() == 2; }, 40));
    // A second more after the second build gives the dropped change to scene 5 time to show
    // itself, should it still be pending.
    Frames(20);
    EXPECT_EQ(built, (std::vector<int>{3, 3})) << "the harbour's change never ran";
    EXPECT_EQ(Sent("SceneLoad"), 1);
    ASSERT_FALSE(events->sent.empty());
    EXPECT_EQ(events->sent.back().second,
              (std::vector<std::pair<std::string, std::string>>{{"IDScene", "3"}, {"Region", "2"}, {"Automatic", "False"}}));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning,
                         "For load a scene with the same id of the current scene, use ReloadCurrentScene instead."),
              1)
        << "a reload behind the transition is a change to the same id";
}


// The game's loading step reads the database again (a kept cloud save starts the game over in the
// same process): nothing the narrative engine keeps for the process points into the records it
// frees, and the registry names the records read again.
TEST_F(NarrativeScenes, ASecondLoadingLeavesNothingOnTheFreedRecords) {
    // Puts the same records where the loader reads them, so each Load below creates new objects
    // with equal content.
    WriteData(NActivityDatabase::DataPathInResourcesFolder, {{"scenes", scenes}});
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<NActivityDatabaseLoader>();
    loader->Load();
    NSceneManager::Initialize();
    Go(3);
    const Ids first = Shown();
    ASSERT_FALSE(first.empty());
    Go(5);
    ASSERT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);

    // A weak pointer does not keep the database alive. It expires only when the last owner lets
    // go, so it reveals a forgotten owner that a shared pointer would itself become.
    std::weak_ptr<NActivityDatabase> before = NActivityDatabase::Instance();
    loader->Load();
    EXPECT_TRUE(before.expired()) << "the first records are freed";
    EXPECT_EQ(NSceneManager::CurrentScene(), nullptr) << "the scene built from them is taken down with them";
    // Initialize is not called again after the second Load, so the loading itself must have filled
    // the registry with the three new records, the locked scene included.
    ASSERT_EQ(NSceneManager::Scenes().size(), 3u);
    for (const auto& [id, scene] : NSceneManager::Scenes()) EXPECT_EQ(scene, NActivityDatabase::GetSceneById(id)) << id;

    // The next changes build from the new records, and scene 3 shows what it showed before.
    Go(3);
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneData(), NActivityDatabase::GetSceneById(3));
    // Equal ids show that the seed outlived the loading, while the pointer comparison below shows
    // that the activities come from the new database.
    EXPECT_EQ(Shown(), first);
    for (NActivityData* activity : NSceneManager::CurrentScene()->generatedActivities)
        EXPECT_EQ(activity, NActivityDatabase::GetActivityById(activity->id));
    Go(5);
    Reload();
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneData(), NActivityDatabase::GetSceneById(5));

    // A wait activity set before a second loading is read from the new records.
    ASSERT_TRUE(Wait::Overwrite(5003, eng::TimeSpan::FromMinutes(10)));
    ASSERT_NE(Wait::ActivityData(), nullptr);
    loader->Load();
    // Compared by pointer: a wait activity remembered from before the loading would have the right
    // id but lie in freed memory.
    EXPECT_EQ(Wait::ActivityData(), NActivityDatabase::GetActivityById(5003));
    Go(3);
    EXPECT_EQ(Shown(), (Ids{5003, 5002}));
}

// A restored save (a kept cloud copy, a cheat snapshot) brings its own wait record: the wait in
// force is the restored one, and ending it never writes the record memory held back into the save.
struct RestoredWaitCase {
    const char* name;
    std::string backup;   // the wait record of the restored save ("" for none)
    std::string live;     // the record in force before the restore
    int32_t shown;        // the wait activity after the restore, 0 for none
    std::string afterEnd; // the stored record once the wait is ended
};
// Lets the test framework print a failing case by its name instead of dumping the struct.
void PrintTo(const RestoredWaitCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the scene fixture, so each row of the table runs with a fresh world and
// three loaded scenes.
class RestoredWait : public NarrativeScenes, public ::testing::WithParamInterface<RestoredWaitCase> {
protected:
    // Writes the save variable directly, past the wait code, so the stored text and the record
    // held in memory can be made to differ.
    static void Store(const std::string& record) {
        SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(vars::WaitActivity).value(), record);
    }
    // The fallback is deliberately not valid JSON. If the variable were missing, parsing it would
    // throw and fail the test, whereas an empty text counts as no record.
    static std::string Stored() {
        return SaveManager::GetPersistentVariable<std::string>(eng::Guid::Parse(vars::WaitActivity).value(), std::string("?"));
    }
};

TEST_P(RestoredWait, TheRestoredRecordIsTheOneInForce) {
    const RestoredWaitCase& c = GetParam();
    // The lantern's wait window ran from 9:30 to 9:40; it is 9:55, so only a record not ended holds.
    ASSERT_TRUE(Wait::Overwrite(5003, eng::TimeSpan::FromMinutes(10)));
    SetGameTime(eng::DateTime(2024, 3, 5, 9, 55, 0));
    Store(c.backup);
    // The backup must be taken while the case's saved record is stored. The live record replaces
    // it only afterwards, so restoring has something different to bring back.
    const std::string backup = SaveManager::MakeBackup();
    Store(c.live);
    Wait::ResetForTests();   // as a process that read the live record
    const NActivityData* before = Wait::ActivityData();
    // At 9:55 the window is past, so only a live record that has not been ended gives an activity.
    // In the case with an empty live record there is none before the restore.
    EXPECT_EQ(before != nullptr, c.live == R"({"id":5003,"end":false})");

    ASSERT_TRUE(SaveManager::RestoreBackup(backup));
    const NActivityData* after = Wait::ActivityData();
    EXPECT_EQ(after ? after->id : 0, c.shown);
    Go(3);
    // A wait in force diverts the change to scene 5, which owns 5003; without one the requested
    // scene 3 is shown.
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), c.shown ? 5 : 3);
    // The delicate step: if the live record were still in memory, ending it would write 5003 into
    // a save that holds no wait.
    Wait::EndOverwrite();
    // Both sides are parsed so that spacing and key order do not matter. An empty text is not
    // valid JSON and would throw, so it is read as null.
    EXPECT_EQ(json::parse(Stored().empty() ? "null" : Stored()), json::parse(c.afterEnd.empty() ? "null" : c.afterEnd));
}

// First row: the live wait disappears with the restore and the record stays empty after the end
// call. Second row: nothing was live, the restored 5003 takes over, and ending it flips end to
// true. Third row: the restored record was already ended, so it wins over the live one and is left
// as it was. The names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoredWait,
    ::testing::Values(RestoredWaitCase{"TheRestoredSaveHoldsNoWait", "", R"({"id":5003,"end":false})", 0, ""},
                      RestoredWaitCase{"TheRestoredSaveWaits", R"({"id":5003,"end":false})", "", 5003,
                                       R"({"id":5003,"end":true})"},
                      RestoredWaitCase{"TheRestoredSaveEndedItsWait", R"({"id":5003,"end":true})",
                                       R"({"id":5003,"end":false})", 0, R"({"id":5003,"end":true})"}),
    [](const ::testing::TestParamInfo<RestoredWaitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::test
