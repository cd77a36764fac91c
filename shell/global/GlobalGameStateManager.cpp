/*
 * Publishes one manager's registry, states and default scene to the static getters, and loads the
 * game data through a state machine. Awake claims the single slot, and Start builds the states and
 * enters the loading-data state, whose Enter starts the Loading routine. Loading waits for the
 * databases, runs the other managers' steps in order and hands over to OnLoadSuccess, which either
 * pushes the default scene or enters the tutorial state. What the getters answer sits in one
 * static record, which is cleared when the owning manager is destroyed.
 */
#include "shell/global/GlobalGameStateManager.h"

#include "services/Quarn.h"
#include "services/notifications/NotificationManager.h"

#include <exception>

#include "framework/events/GameEvent.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/navigation/ProjectNavigationMenuController.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace bm {

namespace {

// The state and machine pointers are borrowed from the unique_ptr members of the manager, so their
// getters answer them only while instance still holds, and nullptr otherwise.
struct Published {
    eng::Ref<GlobalGameStateManager> instance;
    ProjectReferencesManager* references = nullptr;
    std::string defaultScene = "MainRoom";
    bm::StateMachine* machine = nullptr;
    GlobalIdleState* idle = nullptr;
    GlobalLoadingDataState* loadingData = nullptr;
    GlobalLoadingSceneState* loadingScene = nullptr;
    GlobalTLSetUpState* tlSetUp = nullptr;
    GlobalShowingVupoState* showingVupo = nullptr;
    GlobalShowingTutorialState* showingTutorial = nullptr;
    bool initialized = false;
};

// Built on first use, so a static getter called before any Awake finds an empty record rather than
// an unbuilt one.
Published& P() {
    static Published published;
    return published;
}

constexpr const char* kFinished = "<color=#ADFF2F>::: ### FINISHED ### :::</color>";

// A step that throws is logged and the loading goes on, so one bad record cannot leave the game
// on the loading screen.
template <class F>
void RunStep(const char* what, F step) {
    try {
        step();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("<color=red>Loading step failed: ") + what + ": " + e.what() + "</color>");
    }
}

}  // namespace

void GlobalLoadingDataState::Enter() {
    if (isDone) return;
    // Set before the routine starts, so a second entry, even one in the middle of the load, starts
    // no second load.
    isDone = true;
    globalStateManager->StartRoutine(globalStateManager->Loading());
}

void GlobalIdleState::Enter() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    GlobalCanvasManager* canvas = refs != nullptr ? refs->GlobalCanvas() : nullptr;
    if (canvas != nullptr && canvas->NavigationMenu() != nullptr) canvas->NavigationMenu()->CheckBadges();
}

void GlobalShowingTutorialState::Enter() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs == nullptr) return;
    // Analytics and onboarding are checked separately: a registry without analytics still gets its
    // onboarding started.
    if (refs->Analytics() != nullptr) refs->Analytics()->Send_T_GameOpen();
    if (refs->Onboarding() != nullptr) refs->Onboarding()->Init();
}

GlobalGameStateManager* GlobalGameStateManager::Instance() { return P().instance.Get(); }
ProjectReferencesManager* GlobalGameStateManager::References() { return P().instance ? P().references : nullptr; }
// Needs no live manager, unlike the getters around it: the record begins with "MainRoom" and holds
// that until Start copies the manager's own scene name in.
const std::string& GlobalGameStateManager::DefaultScene() { return P().defaultScene; }
bm::StateMachine* GlobalGameStateManager::StateMachine() { return P().instance ? P().machine : nullptr; }
GlobalIdleState* GlobalGameStateManager::IdleState() { return P().instance ? P().idle : nullptr; }
GlobalLoadingDataState* GlobalGameStateManager::LoadingDataState() { return P().instance ? P().loadingData : nullptr; }
GlobalLoadingSceneState* GlobalGameStateManager::LoadingSceneState() { return P().instance ? P().loadingScene : nullptr; }
GlobalTLSetUpState* GlobalGameStateManager::TLSetUpState() { return P().instance ? P().tlSetUp : nullptr; }
GlobalShowingVupoState* GlobalGameStateManager::ShowingVupoState() { return P().instance ? P().showingVupo : nullptr; }
GlobalShowingTutorialState* GlobalGameStateManager::ShowingTutorialState() {
    return P().instance ? P().showingTutorial : nullptr;
}
bool GlobalGameStateManager::Initialized() { return P().instance && P().initialized; }
void GlobalGameStateManager::SetInitialized(bool value) { P().initialized = value; }

void GlobalGameStateManager::Awake() {
    // The first manager to awake takes the slot. A later one leaves here with owner still false,
    // which keeps its Start, Update and OnDestroy from touching the published record.
    if (P().instance) {
        eng::Destroy(this);
        return;
    }
    owner = true;
    P() = Published{};
    P().instance = this;
    P().initialized = false;
}

void GlobalGameStateManager::OnDestroy() {
    // Resetting the whole record also drops the borrowed state pointers and puts the default scene
    // and the initialized flag back to their starting values.
    if (owner && P().instance.Get() == this) P() = Published{};
}

void GlobalGameStateManager::Start() {
    if (!owner) return;
    P().references = referencesManager;
    idleState = std::make_unique<GlobalIdleState>(*this);
    loadingDataState = std::make_unique<GlobalLoadingDataState>(*this);
    loadingSceneState = std::make_unique<GlobalLoadingSceneState>(*this);
    tlSetUpState = std::make_unique<GlobalTLSetUpState>(*this);
    showingVupoState = std::make_unique<GlobalShowingVupoState>(*this);
    showingTutorialState = std::make_unique<GlobalShowingTutorialState>(*this);
    stateMachine = std::make_unique<bm::StateMachine>();
    P().machine = stateMachine.get();
    P().loadingData = loadingDataState.get();
    // Entering this state starts Loading, so the registry, the machine and the state itself are
    // published beforehand. The other states and the default scene follow only after this call,
    // and OnLoadSuccess depends on them.
    stateMachine->ChangeState(*loadingDataState);
    P().idle = idleState.get();
    P().loadingScene = loadingSceneState.get();
    P().tlSetUp = tlSetUpState.get();
    P().showingVupo = showingVupoState.get();
    P().showingTutorial = showingTutorialState.get();
    P().references = referencesManager;
    P().defaultScene = defaultScene;
    PopupNavigationController::AllowBackButton = false;
}

void GlobalGameStateManager::Update() {
    // Ticks the current state only until initialized is set; from then on this Update does
    // nothing.
    if (owner && !P().initialized && stateMachine && stateMachine->CurrentState() != nullptr)
        stateMachine->CurrentState()->LogicUpdate();
}

eng::Routine GlobalGameStateManager::Loading() {
    eng::Log::Info("<color=orange>::: ### GLOBAL LOADING DATA STATE ### :::</color>");
    eng::Log::Info("::::::::::::::::::::::::::::");
    eng::Log::Info("<color=orange>-- DATABASE LOAD ---</color>");
    ProjectReferencesManager* refs = referencesManager;
    ItemDatabaseManager* databases = refs != nullptr ? refs->Databases() : nullptr;
    // Kept to tell whether the database wait already crossed a frame. Begun in frame 10 and still
    // in frame 10 afterwards, the routine waits for the next one; resumed in frame 14, it goes
    // straight on.
    const int64_t firstFrame = eng::Time::FrameCount();
    if (databases != nullptr) {
        const eng::RoutineHandle load = databases->StartRoutine(databases->LoadDatabaseEnumerator());
        const eng::RoutineStatus status = co_await load;
        // A database load that ends any other way is logged and the loading carries on, as it does
        // after a failed step below.
        if (status != eng::RoutineStatus::Finished)
            eng::Log::Error("<color=red>Loading step failed: the item databases did not finish loading</color>");
    } else {
        eng::Log::Error("<color=red>Loading step failed: no item databases in the registry</color>");
    }
    // The rest runs after the first-frame step has published the states, even when the databases
    // had nothing to wait for.
    if (eng::Time::FrameCount() == firstFrame) co_await eng::NextFrame{};
    // Read again from the published record, because frames may have passed since the first look.
    // If the record has been cleared this is null, and the steps below are skipped.
    refs = P().references;
    eng::Log::Info(kFinished);
    eng::Log::Info("<color=orange>-- LEVEL MANAGER LOAD ---</color>");
    // The steps share one pattern: a manager absent from the registry is skipped and one that
    // throws is logged by RunStep. The log line after a step is written in either case, so it does
    // not prove that the step succeeded.
    if (refs != nullptr && refs->Level() != nullptr) RunStep("level manager", [&] { refs->Level()->Load(); });
    eng::Log::Info(kFinished);
    eng::Log::Info("<color=orange>-- DAILY TASK LOAD ---</color>");
    if (refs != nullptr && refs->DailyTasks() != nullptr) RunStep("daily tasks", [&] { refs->DailyTasks()->Init(); });
    eng::Log::Info("<color=orange>-- CONVERSATIONS LOAD ---</color>");
    if (refs != nullptr && refs->Conversations() != nullptr)
        RunStep("conversations", [&] { refs->Conversations()->Init(); });
    eng::Log::Info(kFinished);
    eng::Log::Info("<color=orange>-- ACTIVITY DATABASE LOAD ---</color>");
    if (refs != nullptr && refs->NarrativeData() != nullptr)
        RunStep("activity database", [&] { refs->NarrativeData()->Load(); });
    eng::Log::Info(kFinished);
    // Sent after the four loads above have been tried, so listeners run behind them. An exception
    // that a listener lets out through Send is logged like that of any other step.
    if (refs != nullptr && refs->OnGameDataLoadedGameEvent() != nullptr)
        RunStep("game-data-loaded event", [&] { refs->OnGameDataLoadedGameEvent()->Send(); });
    eng::Log::Info("<color=#ADFF2F>::: ### ON GAME DATA LOADED GAME EVENT SEND ### :::</color>");
    // Reached even when steps have failed, so the player still gets past the loading.
    OnLoadSuccess();
}

void GlobalGameStateManager::OnLoadSuccess() {
    ProjectReferencesManager* refs = References();
    if (refs != nullptr && refs->Partner() != nullptr) RunStep("partner", [&] { refs->Partner()->Init(); });
    eng::Log::Info("<color=#ADFF2F>::: ### TUFTLING INITIALIZED ### :::</color>");
    if (refs != nullptr && refs->Notifications() != nullptr)
        RunStep("notifications", [&] { refs->Notifications()->Init(); });
    eng::Log::Info("<color=#ADFF2F>::: ### NOTIFICATIONS INITIALIZED ### :::</color>");
    // Set once the partner and the notifications have been tried, but before the scene push or
    // state change below, so code set off by those already reads Initialized() as true.
    P().initialized = true;
    // Without an onboarding in the registry there is nothing left to show first.
    const bool finished = refs == nullptr || refs->Onboarding() == nullptr || refs->Onboarding()->IsFinished();
    if (finished) {
        // Written only while the stored value is 0 or absent, so later launches leave an existing
        // mark alone.
        if (eng::PlayerPrefs::GetInt(TutorialFinishedKey, 0) == 0) eng::PlayerPrefs::SetInt(TutorialFinishedKey, 1);
        // Asked only on this branch; a player still in the onboarding does not get the permission
        // request from here.
        if (NotificationManager* notifications = Quarn::Notifications()) notifications->RequestPermission();
        if (refs != nullptr && refs->SceneNavigation() != nullptr) refs->SceneNavigation()->PushScene(DefaultScene());
    } else if (StateMachine() != nullptr && ShowingTutorialState() != nullptr) {
        // No scene is pushed on this path; the tutorial state's Enter takes over and starts the
        // onboarding.
        StateMachine()->ChangeState(*ShowingTutorialState());
    }
}

}  // namespace bm
