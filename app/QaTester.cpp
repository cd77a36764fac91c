#include "app/QaTester.h"

#include "devtools/CheatsManager.h"
#include "devtools/codes/PasswordController.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Log.h"
#include "platform/services/CloudBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <thread>

namespace bm::app {

namespace {

TuftlingPasswordController* Field() { return eng::GameObject::FindObjectOfType<TuftlingPasswordController>(true); }

// Opens or closes the code panel.
void OpenField(bool open) {
    if (TuftlingPasswordController* field = Field()) field->gameObject()->SetActive(open);
}

// Every request of the code field has had its answer.
bool Answered() {
    const HttpRequestCore* core = HttpRequestCore::Instance();
    return core != nullptr && core->InFlight() == 0;
}

std::string Shown() {
    TuftlingPasswordController* field = Field();
    return field ? field->inputText() : std::string();
}

}  // namespace

void QaTester::Give(const std::string& why) {
    eng::Log::Warning(std::string(LogPrefix) + why);
    OpenField(false);
    step = Step::Done;
}

bool QaTester::Press(const std::string& code) {
    TuftlingPasswordController* field = Field();
    if (field == nullptr || field->isCheatBeingProcessed || !field->_inputField || !field->_acceptButton) return false;
    field->_inputField->SetTextWithoutNotify(code);
    field->_acceptButton->onClick.Invoke();
    StartWaiting();
    return true;
}

void QaTester::Update() {
    // A tester waiting on a server takes a moment between frames, as a hand on a phone would.
    if (step == Step::WaitToken || step == Step::WaitSubscribed || step == Step::WaitAccess || step == Step::WaitReward ||
        step == Step::TypeAccess || step == Step::TypeReward)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    switch (step) {
        case Step::WaitField:
            if (Field() == nullptr || !SaveManager::Initialized()) return;
            step = Step::WaitToken;
            StartWaiting();
            return;
        case Step::WaitToken:
            if (!FirebaseManager::TokenCM().empty()) {
                step = Step::Listen;
                StartWaiting();
            } else if (OutOfPatience()) {
                eng::Log::Warning(std::string(LogPrefix) + "no push token came");
                step = Step::Report;
            }
            return;
        case Step::Listen:
            // Stepped frames outrun the network: the backend's answers get the time they need.
            eng::CloudBackend::WaitForAnswer(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - since > listenFor) step = Step::Report;
            return;
        case Step::Report: {
            const VariableBase* watched = SaveManager::GetPersistentVariableBase(watchedVariable);
            eng::Log::Info(std::string(LogPrefix) + "cheat uses " + eng::PlayerPrefs::GetString(CheatsManager::CheatUsesKey, "{}") +
                           ", " + watchedVariable + " " + (watched ? watched->Value() : "<none>"));
            // The first run only: later runs find the QA access cheat counted.
            if (CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat) > 0) {
                step = Step::Done;
            } else if (FirebaseManager::TokenCM().empty()) {
                Give("the device is not subscribed without a push token");
            } else {
                CheatsManager::SubscribeMe(mail, false);
                step = Step::WaitSubscribed;
                StartWaiting();
            }
            return;
        }
        case Step::WaitSubscribed:
            if (eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey, 0) == 1) step = Step::TypeAccess;
            else if (OutOfPatience()) Give("the cheats server did not take the subscription");
            return;
        case Step::TypeAccess:
            OpenField(true);
            if (Press(accessCode)) step = Step::WaitAccess;
            return;
        case Step::WaitAccess:
            if (CheatsManager::GetCheatUses(CheatsManager::QAAccessCheat) > 0) {
                eng::Log::Info(std::string(LogPrefix) + "the QA access code was redeemed");
                step = Step::TypeReward;
            } else if (Shown() == "WRONG CODE!" || OutOfPatience() || Answered()) {
                Give("the QA access code was not redeemed (" + Shown() + ")");
            }
            return;
        case Step::TypeReward:
            if (Press(rewardCode)) step = Step::WaitReward;
            return;
        case Step::WaitReward:
            if (Shown() != rewardCode) {
                eng::Log::Info(std::string(LogPrefix) + "the reward code answered: " + Shown());
                OpenField(false);
                step = Step::Done;
            } else if (OutOfPatience()) {
                Give("the reward code got no answer");
            }
            return;
        case Step::Done: return;
    }
}

}  // namespace bm::app
