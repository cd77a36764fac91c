/*
 * Builds a running photo-booth world for tests and gives them helpers to drive and inspect it. The
 * fixture's SetUp puts the globals, catalogue and partner in place and registers the scenes. Open
 * then moves navigation to the photo booth and fills in the scene pointer that most of the other
 * helpers read, so it has to succeed before they are called. The waiting helpers step the engine
 * until a condition holds and report a timeout as false, leaving the test to assert on it.
 * Analytics events sent meanwhile collect in a recording sender.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "activities/photobooth/PhotoboothStage.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/utils/AnalyticsEvents.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ThirdPersonFollow.h"
#include "platform/ui/Image.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/widgets/PaginationSystem.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {

// Keeps the analytics events the game sends.
class RecordingAnalytics : public AnalyticsEvents::Sender {
public:
    // An event without values still adds an empty entry to data, because LastValue uses one index
    // for both lists.
    void SendEvent(std::string_view eventName) override {
        names.emplace_back(eventName);
        data.emplace_back();
    }
    void SendEvent(std::string_view eventName, const AnalyticsData& values) override {
        names.emplace_back(eventName);
        data.push_back(values);
    }
    // The text of the last sent event's entry of that name, or "" when it was not sent.
    std::string LastValue(const std::string& eventName, const std::string& key) const {
        // The search runs from the newest event back. The test compares before it decrements, so
        // the unsigned index never wraps: with two events the body sees 1, then 0, and with none
        // it does not run.
        for (size_t i = names.size(); i-- > 0;)
            if (names[i] == eventName) {
                for (const auto& [name, value] : data[i])
                    if (name == key) return value.Text();
                // The newest event of that name decides alone; an older one that did carry the key
                // is not consulted.
                return "";
            }
        return "";
    }
    // Parallel lists: names[i] and data[i] belong to the same event, so both must grow together.
    std::vector<std::string> names;
    std::vector<AnalyticsData> data;
};

// The shell's globals over the game's designer data, the game's photo-booth catalogue loaded, a
// partner with its animators, and the photo booth built as its scene load builds it. Scenes
// "DressUp" and "Album" carry counting controllers.
class PhotoboothWorld : public SpineWorld {
protected:
    void SetUp() override {
        // The static state is reset before the base fixture starts, so whatever an earlier test
        // left in it does not reach this world.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Screen::ResetForTests();
        SpineWorld::SetUp();
        for (const char* name : {"DressUp", "Album"})
            eng::SceneManager::RegisterScene(name, -1, [](eng::Scene&) {
                eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
            });
        RegisterPhotoboothStageScenes();
        eng::SceneManager::RegisterScene(PhotoboothSceneController::SceneName, -1, [](eng::Scene&) { BuildPhotoboothScene(); });
        analytics = std::make_shared<RecordingAnalytics>();
        // The sender is registered before the globals are made, so it is already in place for
        // events sent while they start up.
        AnalyticsEvents::Register(analytics);
        MakeGlobals(false);
        catalogue = databases->gameObject()->AddComponent<PhotoboothActivityDatabaseManager>();
        databases->photoboothActivityDatabaseManager = catalogue;
        refs->partnerAnalyticsManager = eng::GameObject::Create("Analytics", refs->gameObject())->AddComponent<PartnerAnalyticsManager>();
        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", refs->gameObject());
        // The partner is a small tree: Model hangs under Partner and carries the body animator,
        // while Face and Chest hang under Model. The controller goes on the root and is handed its
        // parts by pointer before the engine takes its next step.
        eng::GameObject* model = eng::GameObject::Create("Model", partnerObject);
        body = model->AddComponent<eng::Animator>();
        body->SetController(eng::Resources::Load<eng::AnimatorController>("Partner/BodyAnimator"));
        eng::GameObject* faceObject = eng::GameObject::Create("Face", model);
        face = faceObject->AddComponent<eng::Animator>();
        face->SetController(eng::Resources::Load<eng::AnimatorController>("Partner/FaceAnimator"));
        auto* faceRelay = faceObject->AddComponent<FaceAnimatorController>();
        faceRelay->animator = face;
        chest = eng::GameObject::Create("Chest", model);
        chest->transform().localPosition = {0.f, 1.1f, 0.f};
        partner = partnerObject->AddComponent<PartnerController>();
        partner->animator = body;
        partner->faceAnimatorController = faceRelay;
        partner->chestBone = &chest->transform();
        refs->partnerController = partner;
        engine->Step();
        // The catalogue loads in a routine that needs engine steps to advance. If it is not done
        // within the budget, the fatal assertion leaves SetUp early and googletest skips the test
        // body.
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        engine->StepFor(0.5);   // the global load's first steps, which pass over the catalogues this world leaves out
        // Emptied last, so a test that counts log lines counts only those written after the
        // set-up.
        log->Clear();
    }
    void TearDown() override {
        // Unregistering comes before the world is torn down, so events sent during the teardown no
        // longer reach the recorder.
        AnalyticsEvents::Register(nullptr);
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Screen::ResetForTests();
    }

    // The global load ends in the main room; navigation then loads the photo booth as the root
    // scene, builds it and calls its Init. True once it is idle.
    bool Open() {
        // Each stage returns false on a timeout, so a failed Open can leave scene null. Assert on
        // its result before using the helpers that dereference scene.
        if (!Settle(400)) return false;
        navigation->LoadRootScene(PhotoboothSceneController::SceneName);
        // Finding the controller is not enough: its loading state must exist too before Idle goes
        // on to read the state machine and the idle state.
        if (!engine->StepUntil([this] {
                scene = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
                return scene != nullptr && scene->LoadingState() != nullptr;
            }, 300))
            return false;
        return Idle();
    }
    bool In(const State* state, int frames = 300) {
        // States are compared by address, so the pointer must come from this scene's own
        // controller, as IdleState does.
        return engine->StepUntil([this, state] { return scene->StateMachine()->CurrentState() == state; }, frames);
    }
    bool Idle(int frames = 300) { return In(scene->IdleState(), frames); }
    // Idle with the grid rebuilt for the open tab.
    bool Settled() {
        // The comma expression runs the extra 0.2 seconds only after the wait succeeded and then
        // yields true. The condition is not checked again after that time.
        return engine->StepUntil([this] { return scene->IsIdle() && GridShowsTab(); }, 300) && (engine->StepFor(0.2), true);
    }
    bool GridShowsTab() {
        // With no photo-booth tab open there is nothing to compare, which counts as shown.
        // Otherwise a handler must exist and hold as many cells as the tab has items; the match is
        // by count, not by item.
        const auto* tab = dynamic_cast<PhotoboothActivityState*>(scene->ActivityStateMachine()->CurrentState());
        PhotoboothButtonHandler* cells = scene->GridController()->GridButtonsHandler();
        if (tab == nullptr) return true;
        return cells != nullptr && cells->PhotoboothItems().size() == const_cast<PhotoboothActivityState*>(tab)->ItemDataList().size();
    }
    // Reads the handler without a null check, so the grid must have been built first. The names
    // come in the handler's item order.
    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        for (const PhotoboothItem& item : scene->GridController()->GridButtonsHandler()->PhotoboothItems())
            names.push_back(item.gridItem->gameObject()->name);
        return names;
    }
    // Gives the first cell whose object has that name, or null when there is none, so a test can
    // also check that a cell is absent.
    PhotoboothGridItem* Cell(const std::string& name) const {
        for (const PhotoboothItem& item : scene->GridController()->GridButtonsHandler()->PhotoboothItems())
            if (item.gridItem->gameObject()->name == name) return item.gridItem;
        return nullptr;
    }
    // Looks at direct children only, and the last one of that name decides. A missing marker reads
    // the same as a hidden one: false. ActiveSelf is the badge's own switch, whatever its parents
    // are set to.
    static bool Badge(const PhotoboothGridItem* cell, const char* marker) {
        const eng::GameObject* badge = nullptr;
        for (eng::GameObject* child : cell->gameObject()->Children())
            if (child->name == marker) badge = child;
        return badge != nullptr && badge->ActiveSelf();
    }
    // A negative index turns into a huge size_t, so at() rejects it just like one past the end.
    QuarnButton* Tab(int index) const { return scene->UIController()->MenuController->navigationBar->buttonList.at(static_cast<size_t>(index)); }
    static bool TabBadge(const QuarnButton* tab) {
        for (eng::GameObject* child : tab->gameObject()->Children())
            if (child->name == "Badge") return child->ActiveSelf();
        return false;
    }
    // The loaded scenes of that name.
    static int Loaded(const std::string& name) {
        int count = 0;
        for (int i = 0; i < eng::SceneManager::sceneCount(); ++i)
            if (eng::SceneManager::GetSceneAt(i)->name() == name) ++count;
        return count;
    }
    bool PartnerInTheBooth() { return partner->StateMachine().CurrentState() == &partner->PhotoBoothState(); }
    std::shared_ptr<PhotoboothStageData> Stage(const std::string& name) const { return catalogue->GetStageByName(name); }
    // Makes the record's entry owned (or not) regardless of its designer default.
    static void Own(const std::shared_ptr<SellablePartnerItemData>& record, bool owned) {
        // Ownership is written as an amount, 1 for owned and 0 for not, after the entry is marked
        // as having no default value.
        TuftlingInventoryItemData* entry = record->InventoryData();
        entry->hasDefaultValue = false;
        entry->SetAmount(owned ? 1 : 0);
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    PhotoboothActivityDatabaseManager* catalogue = nullptr;
    PartnerController* partner = nullptr;
    eng::Animator* body = nullptr;
    eng::Animator* face = nullptr;
    eng::GameObject* chest = nullptr;
    // Null until Open finds the controller; the other raw pointers are filled in by SetUp.
    PhotoboothSceneController* scene = nullptr;
};

}  // namespace bm::test
