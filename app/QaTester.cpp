/*
 * Drives a scripted test session as a state machine that Update advances frame by frame. Each step
 * polls a visible outcome, such as a popup on top, a stored preference, a cheat count or the
 * field's text, then moves on through Go or ends through Give when the wait on the wall clock runs
 * out. The helpers above the class look up the code field and the cheat menu afresh on each call,
 * so no step keeps a bare pointer across frames. A file-wide holder pointer tells the built-in
 * player whether to wait, and it has to be released on each way out of the road.
 */
#include "app/QaTester.h"

#include "devtools/CheatsManager.h"
#include "devtools/TimeCheatsUISection.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/codes/PasswordController.h"
#include "economy/currencies/CurrencyManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/services/CloudBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/Quarn.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"

#include <cctype>
#include <fstream>
#include <thread>
#include <utility>

namespace bm::app {

namespace {

// Null until the field exists, which WaitField polls for. OpenField(true) needs this lookup to
// find the field while its panel is still inactive.
TuftlingPasswordController* Field() { return eng::GameObject::FindObjectOfType<TuftlingPasswordController>(true); }

// Opens or closes the code panel.
void OpenField(bool open) {
    if (TuftlingPasswordController* field = Field()) field->gameObject()->SetActive(open);
}

// Every request of the code field has had its answer.
bool Answered() {
    // Without a request core this is false, so WaitAccess keeps waiting for its patience to run
    // out instead of taking silence for an answer.
    const HttpRequestCore* core = HttpRequestCore::Instance();
    return core != nullptr && core->InFlight() == 0;
}

std::string Shown() {
    // The field's own text doubles as its reply: WaitAccess looks for the refusal text in it, and
    // WaitReward for anything other than the code it typed.
    TuftlingPasswordController* field = Field();
    return field ? field->inputText() : std::string();
}

std::string SoftCurrency() {
    CurrencyManager* currencies = CurrencyManager::Registered();
    return currencies != nullptr ? std::to_string(currencies->SoftCurrency()) : std::string("<none>");
}

// The cheat menu's popup while it is on top of the popups, or nothing.
ModalWithClosePopup* MenuPopup() {
    // Only the top popup is looked at, so another popup over the menu makes this null too, and so
    // does a popup of that name with a different type.
    PopupNavigationController* popups = Quarn::PopUp();
    NavigationItem* top = popups != nullptr ? popups->Top() : nullptr;
    const bool menu = top != nullptr && NavigationItem::ScreenName(top->gameObject()->name) == CheatsManager::CheatsPopupName;
    return menu ? dynamic_cast<ModalWithClosePopup*>(top) : nullptr;
}

// The cheat menu once its popup has opened and stands still, or nothing.
CheatsController* Menu() {
    ModalWithClosePopup* popup = MenuPopup();
    // While the popup animates the menu counts as absent, so no step presses a control that is
    // still moving.
    if (popup == nullptr || popup->animating || !popup->gameObject()->ActiveInHierarchy()) return nullptr;
    return popup->gameObject()->GetComponentInChildren<CheatsController>();
}

// The menu's time section and its place in the selector.
std::pair<TimeCheatsUISection*, int> TimeSection(const CheatsController& menu) {
    // The index counts the sections of every kind, because PickTimeSection hands it to the
    // dropdown as the option to pick. With no time section the pair is null and -1, and callers
    // test the pointer before they use the index.
    const auto& sections = menu.Sections();
    for (size_t i = 0; i < sections.size(); ++i)
        if (auto* time = dynamic_cast<TimeCheatsUISection*>(sections[i].Get())) return {time, static_cast<int>(i)};
    return {nullptr, -1};
}

std::string ResultLine(const CheatsController& menu) { return menu.resultText ? menu.resultText->text : std::string("<none>"); }

std::string Offset() { return NTimeManager::OverwrittenTime().ToString(); }

// The tester the built-in player waits for: a restart's new tester may wake before the old one goes.
const QaTester* holder = nullptr;

}  // namespace

bool QaTester::HoldsTheRoad() { return holder != nullptr; }

// The newest tester takes the hold without asking, even when an older one still has it.
void QaTester::Awake() { holder = this; }

void QaTester::OnDestroy() { ReleaseTheRoad(); }

void QaTester::ReleaseTheRoad() {
    // Only the current holder may clear the pointer. If tester B wakes before tester A is
    // destroyed, A's OnDestroy finds B here and leaves B's hold in place. A second release by the
    // same tester does nothing.
    if (holder == this) holder = nullptr;
}

void QaTester::OnApplicationQuit() { eng::Log::Info(std::string(LogPrefix) + "soft currency " + SoftCurrency() + " as the game quits"); }

// Each call first logs what the previous press left and then types the next shift. Three shifts
// therefore take four calls: the first types "abc", the second logs it and types "4000", the third
// logs that and types "-99999", and the fourth logs the last and returns false. False also comes
// back after Give, so the caller has to look at the step to tell the two apart.
bool QaTester::ShiftTimeOnce() {
    CheatsController* menu = Menu();
    TimeCheatsUISection* time = menu != nullptr ? TimeSection(*menu).first : nullptr;
    if (time == nullptr || !time->daysInputField || !time->hoursInputField || !time->overwriteTimeButton) {
        Give("the cheat menu's time section went away");
        return false;
    }
    if (shiftsTyped > 0) {
        // What the last shift left, a frame after its press.
        const Shift& typed = shifts[shiftsTyped - 1];
        eng::Log::Info(std::string(LogPrefix) + "the time section after days \"" + typed.days + "\" and hours \"" + typed.hours +
                       "\": offset " + Offset() + ", \"" + ResultLine(*menu) + "\"");
    }
    // This check comes after the logging, or the last shift's result would be lost.
    if (shiftsTyped == shifts.size()) return false;
    // The wait began when Go entered ShiftTime and typing does not restart it, so all the shifts
    // share one span of patience.
    if (OutOfPatience()) {
        Give("the time section took too long");
        return false;
    }
    // Pasted, as a tester would: the number keyboard types no letters.
    time->daysInputField->SetText(shifts[shiftsTyped].days);
    // Both fields are written for every shift, even with an empty text, so the "4000" days of the
    // second shift do not linger into the third, which sets hours alone.
    time->hoursInputField->SetText(shifts[shiftsTyped].hours);
    time->overwriteTimeButton->onClick.Invoke();
    ++shiftsTyped;
    return true;
}

// The common way out on failure. It can be called from any step, since OpenField skips a missing
// field and a release without the hold has no effect.
void QaTester::Give(const std::string& why) {
    eng::Log::Warning(std::string(LogPrefix) + why);
    OpenField(false);
    ReleaseTheRoad();
    step = Step::Done;
}

// False means nothing was typed, because the field is missing, incomplete or busy with an earlier
// code; the caller stays in its step and tries again next frame.
bool QaTester::Press(const std::string& code) {
    TuftlingPasswordController* field = Field();
    if (field == nullptr || field->isCheatBeingProcessed || !field->_inputField || !field->_acceptButton) return false;
    // Set without notifying, so the code takes effect through the accept button alone and not
    // through listeners on the text.
    field->_inputField->SetTextWithoutNotify(code);
    field->_acceptButton->onClick.Invoke();
    // Patience runs from the press, which is why the callers then set the step directly instead of
    // through Go.
    StartWaiting();
    return true;
}

// Empty when no mailbox folder is set, when the file cannot be opened, or when no line names this
// device, so WaitMail can simply ask again each frame.
std::optional<std::string> QaTester::MailedKey() const {
    if (mailbox.empty()) return std::nullopt;
    std::string name;
    // The file name is the address in lower case. The cast to unsigned char matters because
    // tolower is undefined for negative values.
    for (char c : mail) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::ifstream in(mailbox / name);
    std::optional<std::string> key;
    // The spaces around the identifier make it match whole: for device D1 the line "device D1 key
    // K7" gives "K7", while a line for D12 does not match.
    const std::string prefix = "device " + eng::DeviceInfo::UniqueIdentifier() + " key ";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) key = line.substr(prefix.size());   // the latest mail counts
    return key;
}

// Restarts both the patience clock and the frame counter, so a step's timeout and its framesInStep
// tests begin from zero.
void QaTester::Go(Step next) {
    step = next;
    framesInStep = 0;
    StartWaiting();
}

// Runs the current step's case once per frame; a step chosen here is first acted on in the next
// frame.
void QaTester::Update() {
    // A tester waiting on a server takes a moment between frames, as a hand on a phone would.
    if (step == Step::WaitToken || step == Step::WaitSubscribed || step == Step::WaitMail || step == Step::WaitVerified ||
        step == Step::WaitAccess || step == Step::WaitReward || step == Step::TypeAccess || step == Step::TypeReward)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    switch (step) {
        case Step::WaitField:
            // The save has to be ready as well as the field, since Report reads a saved variable.
            if (Field() == nullptr || !SaveManager::Initialized()) return;
            Go(Step::WaitToken);
            return;
        case Step::WaitToken:
            if (!FirebaseManager::TokenCM().empty()) {
                Go(Step::Listen);
            } else if (OutOfPatience()) {
                eng::Log::Warning(std::string(LogPrefix) + "no push token came");
                // A missing token does not end the road: the report is still logged, and only the
                // first run's subscription needs the token.
                Go(Step::Report);
            }
            return;
        case Step::Listen:
            // Stepped frames outrun the network: the backend's answers get the time they need.
            eng::CloudBackend::WaitForAnswer(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - since > listenFor) Go(Step::Report);
            return;
        case Step::Report: {
            const VariableBase* watched = SaveManager::GetPersistentVariableBase(watchedVariable);
            eng::Log::Info(std::string(LogPrefix) + "cheat uses " + eng::PlayerPrefs::GetString(CheatsManager::CheatUsesKey, "{}") +
                           ", " + watchedVariable + " " + (watched ? watched->Value() : "<none>") + ", soft currency " +
                           SoftCurrency());
            // The first run only: later runs find the QA access cheat counted, and try the time section.
            if (CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat) > 0) {
                // The hold is kept here, so the built-in player stays back until the menu has
                // closed or Give ends the road.
                Go(Step::OpenMenu);
                return;
            }
            // Released before the exchange with the server, so the built-in player does not wait
            // through it.
            ReleaseTheRoad();
            if (FirebaseManager::TokenCM().empty()) {
                Give("the device is not subscribed without a push token");
            } else {
                CheatsManager::SubscribeMe(mail, false);
                Go(Step::WaitSubscribed);
            }
            return;
        }
        case Step::OpenMenu:
            if (Menu() != nullptr) {
                Go(Step::PickTimeSection);
            } else if (OutOfPatience()) {
                Give("the cheat menu did not open");
            } else if (CheatsManager* cheats = CheatsManager::Instance(); cheats != nullptr && framesInStep++ == 0) {
                // The counter is raised only once a manager exists, so the menu is asked for a
                // single time, on the first such frame, and later frames just wait for it to
                // settle.
                cheats->OpenCheatsMenu();
            }
            return;
        // The frame counter moves only while the picked section is active: its first active frame
        // sees 0 and stays, the next sees 1 and goes on to ShiftTime.
        case Step::PickTimeSection: {
            CheatsController* menu = Menu();
            const auto [time, index] = menu != nullptr ? TimeSection(*menu) : std::pair<TimeCheatsUISection*, int>{nullptr, -1};
            // A null menu gives a null section, so the first test also guards the use of menu in
            // the second.
            if (time == nullptr || !menu->sectionsDropdown) return Give("the cheat menu has no time section");
            if (OutOfPatience()) return Give("the cheat menu's time section could not be picked");
            // The selector takes the pick once the menu has listed its sections.
            if (!timePicked) timePicked = menu->sectionsDropdown->Pick(index);
            // The section's first shown frame sets the clock back: typing waits for the frame after it.
            if (timePicked && time->gameObject()->ActiveInHierarchy() && framesInStep++ > 0) Go(Step::ShiftTime);
            return;
        }
        case Step::ShiftTime:
            // Give has already set Done when the section vanished or time ran out; without the
            // step test, Go would revive the road at CloseMenu.
            if (!ShiftTimeOnce() && step == Step::ShiftTime) Go(Step::CloseMenu);
            return;
        case Step::CloseMenu: {
            CheatsController* menu = Menu();
            TimeCheatsUISection* time = menu != nullptr ? TimeSection(*menu).first : nullptr;
            ModalWithClosePopup* popup = MenuPopup();
            // A section was found only through the menu's popup, so popup is not null once time
            // has passed its test.
            if (time == nullptr || !time->resetTimeButton || !popup->_closeButton)
                return Give("the cheat menu's time section went away");
            // The rest of the road runs on the clock as it was.
            time->resetTimeButton->onClick.Invoke();
            eng::Log::Info(std::string(LogPrefix) + "the time section after its reset: offset " + Offset() + ", \"" +
                           ResultLine(*menu) + "\"");
            // Kept because MenuPopup stops finding the popup once it leaves the top, while
            // WaitMenuClosed still has to see it go inactive.
            closingMenu = eng::Ref<ModalWithClosePopup>(popup);
            popup->_closeButton->onClick.Invoke();
            Go(Step::WaitMenuClosed);
            return;
        }
        case Step::WaitMenuClosed:
            // Closed once off the popups and put away.
            if (MenuPopup() == nullptr && (!closingMenu || !closingMenu->gameObject()->ActiveInHierarchy())) {
                ReleaseTheRoad();
                Go(Step::Done);
            } else if (OutOfPatience()) {
                Give("the cheat menu did not close");
            }
            return;
        case Step::WaitSubscribed:
            // SubscribeMe gets no callback here; the stored flag turning 1 is the sign of success.
            if (eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey, 0) == 1) Go(Step::WaitMail);
            else if (OutOfPatience()) Give("the cheats server did not take the subscription");
            return;
        case Step::WaitMail:
            // The cheats server signs nothing for a device until its tester confirms it with the mailed key.
            if (const std::optional<std::string> key = MailedKey()) {
                eng::Log::Info(std::string(LogPrefix) + "the device is confirmed with the mailed key");
                // The answer may come after this tester is gone, so the callbacks hold a Ref and
                // test it before they touch the flags. They only set flags; Update makes the step
                // change.
                const eng::Ref<QaTester> self(this);
                CheatsManager::VerifyMe(
                    *key, [self] { if (self) self->verified = true; }, [self] { if (self) self->verifyFailed = true; });
                Go(Step::WaitVerified);
            } else if (mailbox.empty() || OutOfPatience()) {
                // Without a mailbox no key can come, so this gives up at once instead of waiting.
                Give("no key came to the tester's mail");
            }
            return;
        case Step::WaitVerified:
            if (verified) Go(Step::TypeAccess);
            else if (verifyFailed || OutOfPatience()) Give("the cheats server did not confirm the device");
            return;
        case Step::TypeAccess:
            OpenField(true);
            if (Press(accessCode)) step = Step::WaitAccess;
            return;
        case Step::WaitAccess:
            // The count was 0 when Report chose this branch, so a positive one proves the
            // redemption. It is tested first because Answered is also true after a success, once
            // no request is in flight.
            if (CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat) > 0) {
                eng::Log::Info(std::string(LogPrefix) + "the QA access code was redeemed");
                Go(Step::TypeReward);
            } else if (Shown() == "WRONG CODE!" || OutOfPatience() || Answered()) {
                Give("the QA access code was not redeemed (" + Shown() + ")");
            }
            return;
        case Step::TypeReward:
            if (Press(rewardCode)) step = Step::WaitReward;
            return;
        case Step::WaitReward:
            // The field still holds the typed code until an answer replaces it, so "gems50" means
            // keep waiting and any other text is logged as the answer.
            if (Shown() != rewardCode) {
                eng::Log::Info(std::string(LogPrefix) + "the reward code answered: " + Shown());
                OpenField(false);
                Go(Step::Done);
            } else if (OutOfPatience()) {
                Give("the reward code got no answer");
            }
            return;
        case Step::Done: return;
    }
}

}  // namespace bm::app
