#pragma once
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class CanvasGroup;
}

namespace bm {

class RateMeUI;

// Decides when to ask the player to rate the game, on the device clock in UTC: the first check
// only starts the clock, the first prompt waits showFirstPromptAfterHours, later ones wait their
// hours and more than successivePromptAfterLaunches launches. Checks on its first frame and on every
// resume unless the game times the prompt itself. Its state lives in player preferences.
class RateMeManager : public eng::Component {
public:
    struct Settings {
        int showFirstPromptAfterHours = 2;
        int successivePromptAfterHours = 6;
        int successivePromptAfterLaunches = 5;
        int ShowFirstPromptAfterHours() const { return showFirstPromptAfterHours; }
        int SuccessivePromptAfterHours() const { return successivePromptAfterHours; }
        int SuccessivePromptAfterLaunches() const { return successivePromptAfterLaunches; }
    };

    struct KeysCollection {
        static constexpr const char* LastPromptShown = "RateManager_PromptLastShown";
        static constexpr const char* AppUsageCount = "RateManager_AppUsageCount";
        static constexpr const char* ShowPromptAfter = "RateManager_ShowPrompAfter";
        static constexpr const char* IsFirstTimeLaunch = "RateManager_IsFirstTimeLaunch";
        static constexpr const char* DontShow = "RateManager_DontShow";
        static constexpr const char* LastVersionRated = "RateManager_VersionLastRated";
        // The application version at which the player chose never to be asked (text).
        static constexpr const char* DontShowVersion = "RateManager_DontShowVersion";
    };
    static constexpr const char* DatePattern = "MM/dd/yyyy HH:mm:ss";   // the invariant general form
    static constexpr const char* StorePagePrefix = "market://details?id=";
    static constexpr const char* MissingPopupError = "There's no RateMeUI popup in the main canvas.";
    static constexpr const char* ClockStartsLog = "RateManager: the prompt clock starts";

    Settings settings;
    eng::Ref<RateMeUI> rateMeUI;
    bool hasCustomProjectBehaviour = false;
    std::string rateMePopupName = "RateUsPopup";
    eng::Ref<eng::CanvasGroup> canvasGroup;

    RateMeUI* GetRateMeUI() const { return rateMeUI.Get(); }
    bool HasCustomProjectBehaviour() const { return hasCustomProjectBehaviour; }

    void MarkIfLaunchIsFirstTime();
    void RecordAppLaunch();
    bool CanAskForReview();
    void ShowDialog();
    void AskForReview();
    void AskForReviewNow();
    void AskForNextReview();
    bool IsFirstTimeLaunch() const;
    int GetAppUsageCount() const;
    // Same major version as the one the player rated; never for a player who has not rated.
    bool AreCurrentAndPreviousMayorVersionEquals() const;
    // "Don't show again" was chosen at an earlier major version than this one, so asking may begin
    // again; never when it was chosen before its version was kept.
    bool DontShowFromAnEarlierMajorVersion() const;

    void OnRemindMeLaterButtonPress();
    void OnRateItButtonPress();
    void DontShowAgainButtonPress();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    eng::Routine CheckAtEndOfFrame();
    void CheckAndShow();
    void PopTop();
    void SetInteractable(bool interactable);

    std::vector<eng::Subscription> buttonBindings;   // replaced on every showing
};

}  // namespace bm
