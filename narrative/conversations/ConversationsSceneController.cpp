/*
 * Runs a visit to the conversations scene as a state machine: loading picks the day, opening waits
 * for the curtain, the conversation state plays a flowchart, and idle waits for the player to
 * start another or leave. The states start the controller's coroutines, and several of these move
 * the machine on. Until a conversation has finished, the day's flowchart is played if there is
 * one; after that, the miscellaneous one. Finishing the day's conversation owes a reward, which
 * one method pays once, on whichever comes first: the delay, a pause, lost focus, closing or
 * quitting.
 */
#include "narrative/conversations/ConversationsSceneController.h"

#include <algorithm>
#include <climits>

#include "economy/quests/Quest.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "economy/rewards/RewardsManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsQuarnFlowchart.h"
#include "narrative/conversations/ConversationsScrollerController.h"
#include "narrative/conversations/ConversationsUIController.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "partner/controller/PartnerController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "services/localization/Localization.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {
namespace {

// The services are looked up in the registry at each call, and any step of the way can be missing,
// so callers test the result for null.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }
TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }
PartnerAnalyticsManager* Analytics() { return Refs() != nullptr ? Refs()->Analytics() : nullptr; }

PartnerConversationsState* PartnerTalk() {
    PartnerController* partner = ConversationsSceneController::Partner();
    return partner != nullptr ? &partner->ConversationsState() : nullptr;
}

}  // namespace

// ---- States --------------------------------------------------------------------------------------

void ConversationsLoadingState::Enter() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
}

void ConversationsOpeningState::Enter() {
    if (TransitionBackground* curtain = Curtain()) curtain->Hide();
    if (ProjectAudioManager* cues = Cues()) cues->PlayOpenDressup();
    sceneController->StartRoutine(sceneController->Open_IEnumerator());
}

void ConversationsClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

void ConversationsIdleState::Enter() {
    if (PartnerConversationsState* partner = PartnerTalk()) partner->PlayIdle();
    if (ConversationsUIController* ui = sceneController->UIController()) ui->ShowAll();
    // The routine is kept so that Exit can stop it. Otherwise a level-up during the wait would not
    // keep the bubble from coming up over the popup.
    cooldownCoroutine = sceneController->StartRoutine(sceneController->CoolDown_IEnumerator());
}

void ConversationsIdleState::Exit() {
    // A wait cut short leaves isCoolinDown set. The next entry into idle starts the whole wait
    // again, and its end clears the flag.
    if (cooldownCoroutine.IsValid()) sceneController->StopRoutine(cooldownCoroutine);
    cooldownCoroutine = {};
}

ConversationsQuarnFlowchart* ConversationsShowingConvoState::Flowchart() const { return flowchart.Get(); }

void ConversationsShowingConvoState::Enter() {
    // Back from a popup that came up during the conversation: it goes on where it was.
    if (resuming) {
        resuming = false;
        // When the flowchart is gone or has no block running any more, there is nothing to go on
        // with, and the entry continues as a fresh start.
        if (flowchart && flowchart->HasExecutingBlocks()) return;
    }
    if (BubbleController* bubble = ConversationsSceneController::Bubble()) bubble->SetActive(false);
    if (ConversationsUIController* ui = sceneController->UIController()) ui->HideAll();
    // FinishConversation leaves the played flowchart's object in place, so it is removed here,
    // before the next one is made.
    if (ConversationsQuarnFlowchart* earlier = flowchart.Get()) eng::Destroy(earlier->gameObject());
    flowchart = nullptr;

    ConversationDay* day = sceneController->CurrentConversation();
    // Only the first conversation finished in a visit belongs to the day; once conversationOver is
    // set, the miscellaneous flowchart is played even though the day is still current.
    const bool dayFlowchart = day != nullptr && !conversationOver;
    std::shared_ptr<const eng::FlowchartTemplate> chosen;
    if (dayFlowchart) {
        chosen = day->GetFlowchart();
        // The flowchart is never saved with the day, so a record read again from the save comes
        // without it and it is looked up anew.
        if (!chosen) {
            const auto& days = sceneController->DayFlowcharts();
            // Days count from 1 and the list from 0, so day 3 takes index 2. A day number of 0
            // would wrap to a huge index, which the range test below keeps out.
            const auto index = static_cast<size_t>(day->DayNumber - 1);
            if (day->DayNumber >= 1 && index < days.size()) chosen = days[index];
            day->SetFlowchart(chosen);
        }
    } else {
        chosen = sceneController->MiscFlowchart();
    }
    if (!chosen) {
        eng::Log::Error("<color=red>The conversations scene has no flowchart to play; it waits for the player</color>");
        // The change of state leaves this one in the middle of its own Enter, so nothing may
        // follow it but the return.
        sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
        return;
    }
    ConversationsQuarnFlowchart* made = chosen->Instantiate<ConversationsQuarnFlowchart>();
    if (made == nullptr) {
        sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
        return;
    }
    flowchart = made;
    // Has to come before the Init block runs, because the flowchart's commands, and those of its
    // child flowcharts, ask for this controller.
    made->SetConversationsController(sceneController);
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->SendDaysFirstChat(dayFlowchart);

    // The package's say and menu commands speak in the active dialogs: the narrative assets' ones.
    if (QuarnSayDialog* say = NarrativeAssets::GetSayDialogue(sceneController->sayDialogKey)) eng::SayDialog::SetActiveSayDialog(say);
    if (QuarnMenuDialog* menu = NarrativeAssets::GetMenuDialog(sceneController->menuDialogKey)) eng::MenuDialog::SetActiveMenuDialog(menu);
    for (const std::string& key : sceneController->characterKeys) NarrativeAssets::GetCharacter(key);
    // Comes last: the block may speak at once, and by then the controller and the active dialogs
    // are set.
    made->ExecuteBlock("Init");
}

void ConversationsShowingConvoState::OnLineTransition(int lineType) {
    PartnerConversationsState* partner = PartnerTalk();
    if (partner == nullptr) return;
    // Type 0 plays the talk animation and type 1 the question; another type leaves the partner as
    // it is.
    if (lineType == 0) partner->PlayTalk();
    else if (lineType == 1) partner->PlayQuestion();
}

// Ends either kind of flowchart. The daily task moves on for both, but only the day's own
// conversation earns a reward and is written to the progress record.
void ConversationsShowingConvoState::FinishConversation() {
    if (ProjectReferencesManager* refs = Refs(); refs != nullptr && refs->DailyTasks() != nullptr)
        refs->DailyTasks()->UpdateTask(Quest::ChatWithPartner.ID());
    NarrativeAssets::CleanSceneNarrativeAssets();
    ConversationDay* day = sceneController->CurrentConversation();
    if (day == nullptr || conversationOver) {
        if (ConversationsUIController* ui = sceneController->UIController()) ui->ShowAll();
    } else {
        sceneController->StartReward();
        if (PartnerConversationsState* partner = PartnerTalk()) partner->PlayAknowledge();
        if (ConversationsManager* manager = sceneController->Manager()) manager->UpdateConversationDay(*day);
    }
    // Set after the test above, which still needs the old value to tell the day's conversation
    // from the later ones.
    conversationOver = true;
    sceneController->UpdateConversationCounter();
    sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
}

// ---- Controller ----------------------------------------------------------------------------------

PartnerController* ConversationsSceneController::Partner() {
    // The registry's partner may be of another type; the cast then gives null, as it does when
    // there is none.
    return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr;
}

BubbleController* ConversationsSceneController::Bubble() {
    PartnerController* partner = Partner();
    return partner != nullptr ? partner->BubbleController() : nullptr;
}

ConversationsManager* ConversationsSceneController::Manager() const {
    // A manager set on the controller takes precedence over the one in the registry.
    if (conversations != nullptr) return conversations;
    return Refs() != nullptr ? dynamic_cast<ConversationsManager*>(Refs()->Conversations()) : nullptr;
}

void ConversationsSceneController::Init() {
    loadingState = std::make_unique<ConversationsLoadingState>(*this);
    openingState = std::make_unique<ConversationsOpeningState>(*this);
    closingState = std::make_unique<ConversationsClosingState>(*this);
    idleState = std::make_unique<ConversationsIdleState>(*this);
    showingTutorialState = std::make_unique<ConversationsShowingTutorialState>(*this);
    showingPopupState = std::make_unique<ConversationsShowingPopupState>(*this);
    showingConvoState = std::make_unique<ConversationsShowingConvoState>(*this);
    // A fresh machine forgets the states of an earlier Init, which were destroyed when the
    // pointers above were replaced.
    stateMachine = bm::StateMachine();
    stateMachine.ChangeState(*loadingState);
}

void ConversationsSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

void ConversationsSceneController::OnStartLevelUp() {
    // Leaving the current state runs its Exit, but a conversation's flowchart is not destroyed by
    // this and can go on afterwards.
    if (showingPopupState) stateMachine.ChangeState(*showingPopupState);
}

void ConversationsSceneController::OnEndLevelUp() {
    State* previous = stateMachine.PreviousState();
    if (previous == nullptr) return;
    // A conversation under the level-up goes on; its flowchart is not started again.
    if (previous == showingConvoState.get()) showingConvoState->ResumeOnNextEnter();
    // This enters the earlier state anew, so a return to idle starts its cool-down from the
    // beginning.
    stateMachine.ChangeState(*previous);
}

void ConversationsSceneController::TryClose() {
    // Before Init there is neither a current state nor an idle state, and two null pointers would
    // compare equal; hence the second test.
    if (stateMachine.CurrentState() != idleState.get() || idleState == nullptr) return;
    if (Refs() != nullptr && Refs()->SceneNavigation() != nullptr) Refs()->SceneNavigation()->LoadRootScene("MainRoom");
}

void ConversationsSceneController::PlayNextConversation() {
    // A tap during the cool-down is dropped, not remembered; the player has to tap again when it
    // is over.
    if (idleState == nullptr || stateMachine.CurrentState() != idleState.get() || isCoolinDown) return;
    stateMachine.ChangeState(*showingConvoState);
}

void ConversationsSceneController::OpenLog() {
    if (uiController != nullptr) uiController->ShowLog();
}

void ConversationsSceneController::CloseLog() {
    if (uiController != nullptr) uiController->HideLog();
}

ConversationDay* ConversationsSceneController::CurrentConversation() const {
    ConversationsManager* manager = Manager();
    if (!currentConversation || manager == nullptr) return nullptr;
    // The day is the progress record's own, so answers added to it are read back at once; it is
    // looked up each time, so a record read again (a restored save) is never left dangling.
    if (ConversationDay* last = manager->GetLastDay(); last != nullptr && last->DayNumber == *currentConversation) return last;
    return manager->GetConversationDay(*currentConversation);
}

void ConversationsSceneController::SetCurrentConversation(ConversationDay* day) {
    if (day != nullptr) currentConversation = day->DayNumber;
    else currentConversation.reset();
}

void ConversationsSceneController::UpdateConversationCounter() {
    ConversationsManager* manager = Manager();
    const ConversationDay* last = manager != nullptr ? manager->GetLastDay() : nullptr;
    if (last == nullptr || uiController == nullptr) return;
    uiController->SetDayText(Localization::Get(DayTitleKey, std::to_string(last->DayNumber)));
    // ConversationNumber is the next one to play, so one less has been played: a value of 3 shows
    // as 2 out of the day's count.
    uiController->SetConversationText(std::to_string(last->ConversationNumber - 1) + "/" + std::to_string(ConversationsPerDay));
}

std::optional<int> ConversationsSceneController::DayNumberOf(const std::string& name) {
    const size_t first = name.find('_');
    if (first == std::string::npos) return std::nullopt;
    const size_t next = name.find('_', first + 1);
    // Takes what stands between the first two underscores, or after the only one: "Day_12_Intro"
    // gives "12" and "Day_7" gives "7".
    const std::string digits = name.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
    // Nine digits make at most 999999999, which fits an int, so stoi cannot overflow. An empty
    // part, as in "Day__Intro", is no number.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(digits);
}

const std::vector<std::shared_ptr<const eng::FlowchartTemplate>>& ConversationsSceneController::DayFlowcharts() {
    // The list is built on first use and then kept, so the reference handed out stays good for the
    // controller's life.
    if (dayFlowcharts) return *dayFlowcharts;
    struct Found {
        int number;
        std::shared_ptr<const eng::FlowchartTemplate> flowchart;
    };
    std::vector<Found> found;
    for (const std::string& path : eng::Resources::RecordPaths(std::string(scriptablePath) + DayFlowchartsFolder)) {
        // A file that does not read keeps its day's place, so the days after it keep theirs.
        std::shared_ptr<const eng::FlowchartTemplate> flowchart = eng::FlowchartTemplate::Load(path);
        // A file that does not load has no name to ask for, so the last part of its path stands in
        // and still gives the day number.
        const std::string name = flowchart ? flowchart->Name() : path.substr(path.rfind('/') + 1);
        std::optional<int> number = DayNumberOf(name);
        if (!number) {
            eng::Log::Error("<color=red>The day flowchart " + name + " holds no day number; it goes after the numbered days</color>");
            number = INT_MAX;
        }
        found.push_back({*number, std::move(flowchart)});
    }
    // Days look up a position in this order, not the number in the name: files numbered 1, 2 and 4
    // serve days 1, 2 and 3. The sort is stable, so files with equal numbers keep the order in
    // which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number < b.number; });
    dayFlowcharts.emplace();
    for (Found& f : found) dayFlowcharts->push_back(std::move(f.flowchart));
    return *dayFlowcharts;
}

std::shared_ptr<const eng::FlowchartTemplate> ConversationsSceneController::MiscFlowchart() {
    // The optional records that loading was tried, so a flowchart that failed to load stays null
    // and is not loaded again.
    if (!miscFlowchart) miscFlowchart = eng::FlowchartTemplate::Load(std::string(scriptablePath) + MiscFlowchartName);
    return *miscFlowchart;
}

// ---- Routines ------------------------------------------------------------------------------------

eng::Routine ConversationsSceneController::Load_IEnumerator() {
    co_await eng::NextFrame{};
    if (PartnerController* partner = Partner()) partner->OnEnterConversations();
    ConversationsManager* manager = Manager();
    ConversationDay* day = manager != nullptr ? manager->GetAvailableConversationDay() : nullptr;
    if (day != nullptr) {
        eng::Log::Info("CurrentConversation: " + std::to_string(day->DayNumber));
        const auto& days = DayFlowcharts();
        const auto index = static_cast<size_t>(day->DayNumber - 1);
        // The day becomes current only when its flowchart reads. Otherwise CurrentConversation
        // gives null and the visit plays the miscellaneous flowchart, with no reward.
        if (day->DayNumber >= 1 && index < days.size() && days[index]) {
            day->SetFlowchart(days[index]);
            SetCurrentConversation(day);
        } else {
            eng::Log::Error("<color=red>There is no day flowchart that reads for day " + std::to_string(day->DayNumber) +
                            "; no conversation day is played</color>");
        }
    }
    if (BubbleController* bubble = Bubble()) {
        bubble->SetConversationsSceneController(this);
        bubble->SetActive(false);
    }
    UpdateConversationCounter();
    stateMachine.ChangeState(*openingState);
    co_await eng::NextFrame{};
}

eng::Routine ConversationsSceneController::Open_IEnumerator() {
    const float hide = Curtain() != nullptr ? Curtain()->HideDuration() : 0.f;
    co_await eng::WaitForSeconds{hide};
    // The hide time is waited for twice: a curtain that takes 0.5 seconds delays the conversation
    // by 1 second. Without a curtain both waits are 0.
    co_await eng::WaitForSeconds{hide};
    stateMachine.ChangeState(*showingConvoState);
}

eng::Routine ConversationsSceneController::Close_IEnumerator() {
    // The scene and its reward routine are unloaded next; what the played day earned is paid now.
    PayOwedReward(true);
    if (ConversationDay* day = CurrentConversation()) {
        // Starts the pause between conversations of an unfinished day: leaving at 12:00:00 with a
        // cool-down of 60 seconds opens the day again just after 12:01:00. A visit without a
        // current day leaves the saved date alone.
        day->LastInteractionDate(NTimeManager::CurrentTime());
        if (ConversationsManager* manager = Manager()) manager->UpdateConversationDay(*day);
    }
    if (uiController != nullptr) uiController->HideAll();
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    FinishClosing();
}

eng::Routine ConversationsSceneController::CoolDown_IEnumerator() {
    // Each entry into idle refreshes the log, so the answers just given can show up in it.
    if (scrollerController != nullptr) scrollerController->RefreshScrollerData();
    isCoolinDown = true;
    co_await eng::WaitForSeconds{CoolDownSeconds};
    if (BubbleController* bubble = Bubble()) {
        bubble->SetActive(true);
        bubble->SwitchToMisc();
    }
    // Cleared only after the bubble is up; until then PlayNextConversation refuses to start.
    isCoolinDown = false;
}

eng::Routine ConversationsSceneController::Reward_IEnumerator() {
    co_await eng::WaitForSeconds{RewardDelaySeconds};
    // The handle is dropped before the payment, or PayOwedReward would try to stop the very
    // routine that is calling it.
    rewardRoutine = {};
    if (uiController != nullptr) uiController->ShowAll();
    PayOwedReward(false);
}

void ConversationsSceneController::StartReward() {
    // The debt is noted before the delay begins, so a pause or a close during the wait can pay it
    // early.
    rewardOwed = true;
    rewardRoutine = StartRoutine(Reward_IEnumerator());
}

void ConversationsSceneController::PayOwedReward(bool leaving) {
    if (!rewardOwed) return;
    // Cleared before anything is paid, so a second call finds nothing owed: when lost focus and a
    // pause arrive together, only the first pays.
    rewardOwed = false;
    // An early payment also cancels the waiting routine, which has nothing left to pay.
    if (rewardRoutine.IsValid()) StopRoutine(rewardRoutine);
    rewardRoutine = {};
    RewardsManager* rewards = Refs() != nullptr ? Refs()->Rewards() : nullptr;
    if (rewards == nullptr) {
        eng::Log::Error("<color=red>The conversation's reward has no rewards manager to pay it</color>");
        return;
    }
    // A scene on its way out is paid directly, without the reward transaction used while the scene
    // stays.
    if (leaving) {
        eng::Log::Info("The conversation's reward is paid as the scene closes");
        rewards->PaySoftCurrency(RewardValue);
        return;
    }
    rewards->StartTransaction();
    rewards->AddCurrencyReward(RewardValue, false, false);
    rewards->Commit();
}

void ConversationsSceneController::OnApplicationFocus(bool focused) {
    // The app may not come back from the background, so the reward does not wait out its delay.
    if (!focused) PayOwedReward(false);
}

void ConversationsSceneController::OnApplicationPause(bool paused) {
    if (paused) PayOwedReward(false);
}

void ConversationsSceneController::OnApplicationQuit() {
    // With nothing owed this adds nothing to the save, so no extra write is made.
    if (!rewardOwed) return;
    PayOwedReward(true);
    // The root object may have written the save already in this quit.
    if (SaveManager::Initialized() && SaveController::IsDirty()) SaveManager::Serialize();
}

}  // namespace bm
