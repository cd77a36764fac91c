#include "platform/services/ConsentManagement.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/services/MainThread.h"

namespace eng {

namespace {

struct State {
    std::mutex lock;
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentStatus region = ConsentStatus::Required;
    bool debug = false;
    std::string openForm;
    ConsentManagement::FormClosed onClosed;
};

State& S() {
    static State state;
    return state;
}

void Answer(ConsentManagement::FormClosed onClosed, ConsentStatus status) {
    if (!onClosed) return;
    services::AnswerOnMainThread([onClosed = std::move(onClosed), status] { onClosed(status); });
}

bool Close(const char* choice) {
    ConsentManagement::FormClosed onClosed;
    ConsentStatus status;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        if (S().openForm.empty()) return false;
        Log::Info(std::string("[consent] ") + S().openForm + " form closed: " + choice);
        S().openForm.clear();
        S().status = ConsentStatus::Obtained;
        status = S().status;
        onClosed = std::move(S().onClosed);
        S().onClosed = nullptr;
    }
    Answer(std::move(onClosed), status);
    return true;
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentStatus ConsentManagement::Status() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().status;
}

void ConsentManagement::SetDebugMode(bool on) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().debug = on;
}

bool ConsentManagement::DebugMode() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().debug;
}

void ConsentManagement::LoadAndShowConsentFormIfRequired(FormClosed onClosed) {
    ConsentStatus status;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        if (S().status != ConsentStatus::Obtained) S().status = S().region;
        status = S().status;
        if (status == ConsentStatus::Required) {
            S().openForm = "consent";
            S().onClosed = std::move(onClosed);
            Log::Info("[consent] consent form shown");
            return;
        }
    }
    Answer(std::move(onClosed), status);
}

void ConsentManagement::ShowPrivacyOptionsForm(FormClosed onClosed) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().openForm = "privacy options";
    S().onClosed = std::move(onClosed);
    Log::Info("[consent] privacy options form shown");
}

bool ConsentManagement::FormOpen() {
    std::lock_guard<std::mutex> guard(S().lock);
    return !S().openForm.empty();
}

std::string ConsentManagement::OpenFormName() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().openForm;
}

bool ConsentManagement::PressConsent() { return Close("consent"); }

bool ConsentManagement::PressManageOptions() { return Close("manage options"); }

void ConsentManagement::SetRegionAnswer(ConsentStatus status) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().region = status;
}

void ConsentManagement::ResetForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().status = ConsentStatus::Unknown;
    S().region = ConsentStatus::Required;
    S().debug = false;
    S().openForm.clear();
    S().onClosed = nullptr;
}

}  // namespace eng
