#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/common/ActivityScene.h"
#include "activities/inroom/ConsumableBaseButton.h"
#include "activities/inroom/InRoomScene.h"
#include "activities/inroom/LevelUpPause.h"
#include "framework/kit/State.h"
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {

struct BackgroundPattern;
class ExperienceBooster;
class NStoreObject;

// Base of an in-room activity's states: each holds the activity's controller.
template <class Controller>
class InRoomActivityState : public State {
public:
    explicit InRoomActivityState(Controller& owner) : controller(&owner) {}

protected:
    Controller* controller;
};

// What the in-room activities' scene controllers share: the reward, the store, the background, the
// panels and the experience booster that head their fields; a level-up that holds the activity
// still; the way back to the main room, from idle only; and the steps their loading, opening and
// closing have in common. `Controller` is the concrete controller, the one its panels are given.
template <class Controller, class UIController>
class InRoomActivityController : public SceneController {
public:
    static constexpr const char* MainRoomScene = "MainRoom";

    int32_t currencyReward = 20;
    std::shared_ptr<NStoreObject> store;
    std::shared_ptr<const BackgroundPattern> backgroundData;
    UIController* uiController = nullptr;
    ExperienceBooster* experienceBooster = nullptr;

    int32_t CurrencyReward() const { return currencyReward; }
    const std::shared_ptr<NStoreObject>& Store() const { return store; }
    UIController* UiController() const { return uiController; }

    State* ShowingTutorialState() override { return nullptr; }
    void OnStartLevelUp() override {
        if (State* popup = ShowingPopupState()) levelUpPause.Start(stateMachine, *popup);
    }
    void OnEndLevelUp() override { levelUpPause.End(stateMachine); }
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}
    void OnOpenIAPPopup() override {}
    void OnCloseIAPPopup() override {}
    // The device's back key leaves as the back button does.
    void TryClose() override { GoMainRoom(); }

    void GoMainRoom() {
        if (!InState(IdleState())) return;
        if (SceneNavigationManager* nav = activityscene::Navigation()) nav->LoadRootScene(MainRoomScene);
    }
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    // Changes state now, or once a showing level-up is over.
    void ChangeTo(State& state) { levelUpPause.ChangeTo(stateMachine, state); }
    // The activity's panels and the game's currency display and HUD.
    void ShowPanels() {
        if (uiController == nullptr) return;
        uiController->ShowUI();
        uiController->ShowGlobalUI();
    }
    void HidePanels() {
        if (uiController == nullptr) return;
        uiController->HideUI();
        uiController->HideGlobalUI();
    }

protected:
    void CloseSceneController() override {
        levelUpPause.Reset();
        activityscene::EnterClosing(*this);
    }

    void SwitchBackground() const { activityscene::SwitchBackground(backgroundData); }
    // The panels get this controller and make one button per offered record.
    template <class Record>
    void ReloadButtons(const std::vector<std::shared_ptr<Record>>& offered) {
        if (uiController == nullptr) return;
        uiController->Init(static_cast<Controller&>(*this));
        uiController->StartRoutine(uiController->ReloadConsumablesEnumerator(offered));
    }
    // The curtain goes, the panels come, and the activity is idle.
    eng::Routine OpenToIdle() {
        if (TransitionBackground* curtain = activityscene::Curtain()) {
            curtain->Hide();
            co_await eng::WaitForSeconds{curtain->HideDuration()};
        }
        if (uiController != nullptr) {
            ShowPanels();
            co_await eng::WaitForSeconds{uiController->ShowUIDuration()};
        }
        if (State* idle = IdleState()) stateMachine.ChangeState(*idle);
    }
    // The partner's hands are let go and the panels leave.
    eng::Routine ReleaseHandsAndHidePanels() {
        if (PartnerController* partner = inroomscene::Partner(); partner != nullptr && partner->ArmsController() != nullptr)
            partner->ArmsController()->HardRelease();
        if (uiController != nullptr) {
            uiController->HideGlobalUI();
            uiController->HideUI();
            co_await eng::WaitForSeconds{uiController->HideUIDuration()};
        }
    }

    LevelUpPause levelUpPause;
};

// A consumable's shop button in an in-room activity: it keeps the activity's controller and sells
// through the controller's store under the activity's rewarded-video name.
template <class Controller, class Record>
class InRoomConsumableButton : public ConsumableBaseButton {
public:
    Controller* activityController = nullptr;

    void SetButton(const std::shared_ptr<Record>& record, Controller& controller) {
        activityController = &controller;
        SetButton(record, controller.Store());
    }
    void SetButton(std::shared_ptr<OldConsumableData> record, std::shared_ptr<NStoreObject> seller) override {
        adName = videoName;
        ConsumableBaseButton::SetButton(std::move(record), std::move(seller));
    }

protected:
    explicit InRoomConsumableButton(std::string name) : videoName(std::move(name)) {}

private:
    std::string videoName;
};

}  // namespace bm
