/*
 * Asks the player to rate the game once enough hours and launches have passed. Awake counts the
 * launch before the checks start; the end-of-frame check and each resume then go through
 * CanAskForReview, which resets the counters as it says yes, so calling it is not a plain query.
 * ShowDialog gets the popup from the popup controller, binds its buttons and pushes it. The button
 * handlers store the preferences that the next check reads.
 */
#include "services/rateme/RateMeManager.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "services/rateme/RateMeUI.h"

namespace bm {
namespace {

using Keys = RateMeManager::KeysCollection;

// Keeps the text before the first dot: "2.10.3" gives "2". Without a dot, find returns npos and
// the whole text stays, so "7" gives "7".
std::string MajorVersion(const std::string& version) { return version.substr(0, version.find('.')); }

}  // namespace

void RateMeManager::Awake() {
    rateMeUI = eng::FindObjectOfType<RateMeUI>(true);
    if (!rateMeUI) eng::Log::Error(MissingPopupError, gameObject()->name);
    else canvasGroup = rateMeUI->GetComponent<eng::CanvasGroup>();
    MarkIfLaunchIsFirstTime();
    RecordAppLaunch();
}

void RateMeManager::Start() { StartRoutine(CheckAtEndOfFrame()); }

eng::Routine RateMeManager::CheckAtEndOfFrame() {
    co_await eng::WaitForEndOfFrame{};
    CheckAndShow();
}

void RateMeManager::OnApplicationPause(bool paused) {
    if (!paused) CheckAndShow();
}

void RateMeManager::CheckAndShow() {
    // The flag stops only the automatic checks; AskForReview and the other public calls still work
    // for a game that times the prompt itself.
    if (hasCustomProjectBehaviour) return;
    if (CanAskForReview()) ShowDialog();
}

void RateMeManager::MarkIfLaunchIsFirstTime() {
    // A launch counts as first while no wait is stored. The flag then carries itself over later
    // launches until CanAskForReview grants a prompt and clears it, so the first prompt does not
    // depend on the launch count.
    const bool first = eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1) == -1 ||
                       eng::PlayerPrefs::GetInt(Keys::IsFirstTimeLaunch, 0) == 1;
    eng::PlayerPrefs::SetInt(Keys::IsFirstTimeLaunch, first ? 1 : 0);
}

void RateMeManager::RecordAppLaunch() {
    eng::PlayerPrefs::SetInt(Keys::AppUsageCount, eng::PlayerPrefs::GetInt(Keys::AppUsageCount, 0) + 1);
    eng::PlayerPrefs::Save();
}

bool RateMeManager::CanAskForReview() {
    // The destructor saves on every way out, so the early returns below need no save of their own.
    struct SaveAtEnd {
        ~SaveAtEnd() { eng::PlayerPrefs::Save(); }
    } saveAtEnd;
    // "Don't show again" holds within the major version it was chosen in, whether or not the
    // player once chose to rate; a new major version may ask again.
    if (eng::PlayerPrefs::GetInt(Keys::DontShow, 0) == 1 && DontShowFromAnEarlierMajorVersion())
        eng::PlayerPrefs::SetInt(Keys::DontShow, 0);
    if (eng::PlayerPrefs::GetInt(Keys::DontShow, 0) == 1) return false;
    const eng::DateTime now = eng::DeviceClock::UtcNow();
    int wait = eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1);
    if (wait == -1) {
        wait = settings.showFirstPromptAfterHours;
        // Each preference write commits on its own. The time goes first: a kill before the wait is
        // written leaves the clock unstarted, and the next check starts it again.
        eng::PlayerPrefs::SetString(Keys::LastPromptShown, now.ToString(DatePattern));
        eng::Log::Info(std::string(ClockStartsLog) + "; the first prompt waits " + std::to_string(wait) + " h",
                       gameObject()->name);
        eng::PlayerPrefs::SetInt(Keys::ShowPromptAfter, wait);
    }
    std::optional<eng::DateTime> last =
        eng::DateTime::ParseExact(eng::PlayerPrefs::GetString(Keys::LastPromptShown, ""), DatePattern, eng::DateTimeKind::Utc);
    if (!last) {
        // Written second by earlier versions, a kill could leave it missing; unreadable, it would end
        // every check. Counted from now, the waiting starts again.
        eng::Log::Warning("RateManager: the last prompt time is missing or unreadable; it counts from now", gameObject()->name);
        eng::PlayerPrefs::SetString(Keys::LastPromptShown, now.ToString(DatePattern));
        last = now;
    }
    // Only whole hours count: 1 h 59 min gives 1, which is still short of a wait of 2. If the
    // device clock was set back, the difference is negative and a positive wait is not met.
    const double hours = std::trunc((now - *last).TotalHours());
    // Once the first prompt is spent, the count must exceed the limit: with 5, the sixth launch
    // since the last granted prompt is the first to pass.
    const bool enoughLaunches = eng::PlayerPrefs::GetInt(Keys::IsFirstTimeLaunch, 0) == 1 ||
                                eng::PlayerPrefs::GetInt(Keys::AppUsageCount, 0) > settings.successivePromptAfterLaunches;
    if (hours >= wait && enoughLaunches) {
        // Granting a prompt spends the counters before anything is shown, so with a positive wait
        // a second call right after this one answers false.
        eng::PlayerPrefs::SetInt(Keys::IsFirstTimeLaunch, 0);
        eng::PlayerPrefs::SetInt(Keys::AppUsageCount, 0);
        eng::PlayerPrefs::SetString(Keys::LastPromptShown, now.ToString(DatePattern));
        return true;
    }
    return false;
}

void RateMeManager::SetInteractable(bool interactable) {
    if (canvasGroup) canvasGroup->interactable = interactable;
}

void RateMeManager::ShowDialog() {
    PopupNavigationController* popups = Quarn::PopUp();
    RateMeUI* ui = popups != nullptr ? popups->GetPopup<RateMeUI>(rateMePopupName) : nullptr;
    if (ui == nullptr) return;
    rateMeUI = ui;
    // Bound afresh on every showing: the old bindings go, so one press runs each handler once.
    buttonBindings.clear();
    // The handlers hold a Ref and test it instead of using a bare this, because the popup belongs
    // to the popup controller and may outlive this component.
    const eng::Ref<RateMeManager> self(this);
    auto bind = [&](eng::Button* button, void (RateMeManager::*handler)()) {
        // The feedback button is optional, so a missing button is skipped. When present, it runs
        // the same handler as the rate button.
        if (button == nullptr) return;
        buttonBindings.push_back(button->onClick.Subscribe([self, handler] {
            if (self) (self.Get()->*handler)();
        }));
    };
    bind(ui->RemindMeLaterButton(), &RateMeManager::OnRemindMeLaterButtonPress);
    bind(ui->RateItButton(), &RateMeManager::OnRateItButtonPress);
    bind(ui->DontShowAgainButton(), &RateMeManager::DontShowAgainButtonPress);
    bind(ui->LeaveFeedback(), &RateMeManager::OnRateItButtonPress);
    SetInteractable(false);
    auto restore = [self] {
        if (!self) return;
        self->SetInteractable(true);
        self->PopTop();
    };
    ui->SetOnAccept(restore);
    ui->SetonClose(restore);
    popups->PushNavigationItem(ui);
}

void RateMeManager::AskForReview() {
    if (CanAskForReview()) ShowDialog();
}

// Checks no condition and writes no preference: the dialog is requested even after "don't show
// again", and the clock and launch count stay as they were.
void RateMeManager::AskForReviewNow() { ShowDialog(); }

void RateMeManager::AskForNextReview() {
    // Skips the hours and launches but respects "don't show again". A choice from an earlier major
    // version also blocks here until CanAskForReview has cleared it.
    if (eng::PlayerPrefs::GetInt(Keys::DontShow, 0) != 1) ShowDialog();
}

bool RateMeManager::IsFirstTimeLaunch() const { return eng::PlayerPrefs::GetInt(Keys::IsFirstTimeLaunch, 0) == 1; }

int RateMeManager::GetAppUsageCount() const { return eng::PlayerPrefs::GetInt(Keys::AppUsageCount, 0); }

bool RateMeManager::AreCurrentAndPreviousMayorVersionEquals() const {
    const std::string rated = eng::PlayerPrefs::GetString(Keys::LastVersionRated, "");
    if (rated.empty()) return false;
    return MajorVersion(rated) == MajorVersion(eng::Application::Version());
}

bool RateMeManager::DontShowFromAnEarlierMajorVersion() const {
    const std::string chosenAt = eng::PlayerPrefs::GetString(Keys::DontShowVersion, "");
    return !chosenAt.empty() && MajorVersion(chosenAt) != MajorVersion(eng::Application::Version());
}

void RateMeManager::PopTop() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->PopNavigationItem();
}

void RateMeManager::OnRemindMeLaterButtonPress() {
    // The longer wait is measured from LastPromptShown, which was written when a prompt was last
    // granted, not from this press.
    eng::PlayerPrefs::SetInt(Keys::ShowPromptAfter, settings.successivePromptAfterHours);
    PopTop();
}

void RateMeManager::OnRateItButtonPress() {
    // Stored before the store page opens, since the game then goes to the background and may be
    // ended there. DontShow is left alone, so rating does not by itself stop later prompts.
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, eng::Application::Version());
    PopTop();
    eng::UrlOpener::OpenURL(StorePagePrefix + eng::Application::Identifier());
}

void RateMeManager::DontShowAgainButtonPress() {
    // The version goes first. A kill between the two writes leaves DontShow unset and the player
    // can be asked again; in the other order it could leave the flag without a version, which
    // DontShowFromAnEarlierMajorVersion does not release.
    eng::PlayerPrefs::SetString(Keys::DontShowVersion, eng::Application::Version());
    eng::PlayerPrefs::SetInt(Keys::DontShow, 1);
    if (rateMeUI) PopTop();
}

}  // namespace bm
