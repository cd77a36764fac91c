#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/kit/State.h"
#include "partner/bubble/BubbleController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"

namespace eng {
class FlowchartTemplate;
}

namespace bm {

class BubbleController;
class ConversationsManager;
class ConversationsQuarnFlowchart;
class ConversationsScrollerController;
class ConversationsSceneController;
class ConversationsUIController;
class PartnerController;
struct ConversationDay;

class ConversationsState : public State {
public:
    explicit ConversationsState(ConversationsSceneController& controller) : sceneController(&controller) {}

protected:
    ConversationsSceneController* sceneController;
};

class ConversationsLoadingState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
    void Enter() override;
};

class ConversationsOpeningState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
    void Enter() override;
};

class ConversationsClosingState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
    void Enter() override;
};

// Waits for the player: after a cool-down the bubble offers a further, miscellaneous chat.
class ConversationsIdleState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
    void Enter() override;
    void Exit() override;

private:
    eng::RoutineHandle cooldownCoroutine;
};

// Plays one flowchart: the day's the first time in a visit, the miscellaneous one after that.
class ConversationsShowingConvoState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
    void Enter() override;

    void OnLineTransition(int lineType);
    void FinishConversation();
    ConversationsQuarnFlowchart* Flowchart() const;
    bool ConversationOver() const { return conversationOver; }
    // The next entry comes back from a popup: the flowchart that still runs goes on.
    void ResumeOnNextEnter() { resuming = true; }

private:
    eng::Ref<ConversationsQuarnFlowchart> flowchart;
    bool conversationOver = false;
    bool resuming = false;
};

class ConversationsShowingTutorialState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
};

class ConversationsShowingPopupState : public ConversationsState {
public:
    using ConversationsState::ConversationsState;
};

// The scene "Conversations": the partner talks with the player through the day's flowchart; its end
// saves the day, grants 20 soft currency and counts the chat task; a log lists what was said.
class ConversationsSceneController : public SceneController, public ConversationsScenePlayer {
public:
    static constexpr const char* SceneName = "Conversations";
    static constexpr const char* scriptablePath = "FlowvineFlowcharts/Conversations";
    static constexpr const char* DayFlowchartsFolder = "/DayConversations";
    static constexpr const char* MiscFlowchartName = "/Conversations_Misc";
    static constexpr const char* DayTitleKey = "conversations_day_title";
    static constexpr float CoolDownSeconds = 8.f;
    static constexpr float RewardDelaySeconds = 1.75f;
    static constexpr int RewardValue = 20;
    static constexpr int ConversationsPerDay = 10;

    ConversationsUIController* uiController = nullptr;
    ConversationsScrollerController* scrollerController = nullptr;
    ConversationsManager* conversations = nullptr;   // none: the registry's
    // The dialogs and the partner's character the flowcharts speak through, from the narrative assets.
    std::string sayDialogKey = "_DefaultSay_";
    std::string menuDialogKey = "_DefaultMenu_";
    std::vector<std::string> characterKeys;

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override { return showingTutorialState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }
    ConversationsShowingConvoState* ShowingConvoState() const { return showingConvoState.get(); }

    void Init() override;
    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}
    void OnOpenIAPPopup() override {}
    void OnCloseIAPPopup() override {}
    void TryClose() override;
    void PlayNextConversation() override;

    // The buttons.
    void BackButton() { TryClose(); }
    void OpenLog();
    void CloseLog();

    ConversationsUIController* UIController() const { return uiController; }
    ConversationsScrollerController* Scroller() const { return scrollerController; }
    // The day being played (a day of the progress record), or none.
    ConversationDay* CurrentConversation() const;
    void SetCurrentConversation(ConversationDay* day);
    void UpdateConversationCounter();
    bool IsCoolingDown() const { return isCoolinDown; }

    // The day flowcharts by day (entry n - 1 plays day n; an entry that did not read is empty),
    // and the miscellaneous one; each read once.
    const std::vector<std::shared_ptr<const eng::FlowchartTemplate>>& DayFlowcharts();
    std::shared_ptr<const eng::FlowchartTemplate> MiscFlowchart();
    // The number between a name's first "_" and the next one (or the end).
    static std::optional<int> DayNumberOf(const std::string& name);

    ConversationsManager* Manager() const;
    static PartnerController* Partner();
    static BubbleController* Bubble();

    // The states' routines.
    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();
    eng::Routine CoolDown_IEnumerator();
    eng::Routine Reward_IEnumerator();
    // The day's 20 coins are owed from the moment the day is saved as played until they are paid:
    // by the reward routine, or at once when the scene closes or the app is left first.
    void StartReward();
    bool IsRewardOwed() const { return rewardOwed; }

protected:
    void CloseSceneController() override;
    // Leaving the app while the coins are owed pays them, so the save written now holds them.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    friend class ConversationsIdleState;
    std::unique_ptr<ConversationsLoadingState> loadingState;
    std::unique_ptr<ConversationsOpeningState> openingState;
    std::unique_ptr<ConversationsClosingState> closingState;
    std::unique_ptr<ConversationsIdleState> idleState;
    std::unique_ptr<ConversationsShowingTutorialState> showingTutorialState;
    std::unique_ptr<ConversationsShowingPopupState> showingPopupState;
    std::unique_ptr<ConversationsShowingConvoState> showingConvoState;
    std::optional<std::vector<std::shared_ptr<const eng::FlowchartTemplate>>> dayFlowcharts;
    std::optional<std::shared_ptr<const eng::FlowchartTemplate>> miscFlowchart;
    std::optional<int> currentConversation;   // the day number; the day itself is looked up in the progress
    bool isCoolinDown = false;
    bool rewardOwed = false;
    eng::RoutineHandle rewardRoutine;
    // Pays what is owed: as the batch and its popup while the scene stays, straight into the
    // balance when it goes.
    void PayOwedReward(bool leaving);
};

// Builds the conversations scene's objects from "scenes/Conversations".
void BuildConversationsScene();

}  // namespace bm
