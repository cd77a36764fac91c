/*
 * Tracks whether the player's ad consent has been obtained and runs the form that asks for it. A
 * request loads the stored decision, falls back to the region's answer, and either hands the
 * status to the main thread or keeps the caller's callback until a button press closes the form.
 * The press records the decision in memory, in the save folder and in the preferences, then passes
 * the status to the callback. One lock guards the shared state, and callbacks are handed over
 * after it is released.
 */
#include "platform/services/ConsentManagement.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "platform/services/MainThread.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::ConsentManagement", [] { eng::ConsentManagement::ResetForTests(); });

}  // namespace

namespace eng {

namespace {

struct State {
    std::mutex lock;
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentStatus region = ConsentStatus::Required;
    bool debug = false;
    std::string openForm;
    ConsentManagement::FormClosed onClosed;
    // The save folder whose stored answer the status holds; read again when the folder changes.
    std::optional<std::filesystem::path> loadedFrom;
    bool keepStoredText = false;   // an unreadable answer that could not be moved aside stays as it is
};

State& S() {
    static State state;
    return state;
}

constexpr const char* StoredAnswerText = R"({"status":"Obtained"})";

std::filesystem::path StoredAnswerFile(const std::filesystem::path& folder) {
    return folder / ConsentManagement::StoredAnswerFileName;
}

// The player's decision as the save folder keeps it; anything else there is kept aside, logged,
// and the form asks again. Lock held.
void LoadStoredAnswer(State& s) {
    const std::filesystem::path folder = Application::PersistentDataPath();
    // An empty loadedFrom equals no path, so the first call reads the file. Later calls with the
    // same folder return here, which keeps a status set since then, such as Required, from being
    // reset to Unknown.
    if (s.loadedFrom == folder) return;
    s.loadedFrom = folder;
    s.status = ConsentStatus::Unknown;
    s.keepStoredText = false;
    const std::filesystem::path file = StoredAnswerFile(folder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that exists but cannot be opened becomes nullopt and takes the same path as bad text.
    // Obtained is the one value accepted below: {"status":"Required"} is moved aside too.
    const std::optional<Json> stored = in ? ParseJson(text.str()) : std::nullopt;
    if (stored && stored->is_object() && stored->value("status", "") == ToString(ConsentStatus::Obtained)) {
        s.status = ConsentStatus::Obtained;
        return;
    }
    std::string error;
    if (const auto aside = SafePath::MoveAside(file, error)) {
        Log::Error("[consent] the stored answer could not be read; it is kept as " + aside->filename().string() +
                   " and the form asks again");
    } else {
        // Stops StoreAnswer from overwriting the text that is still in place.
        s.keepStoredText = true;
        Log::Error("[consent] the stored answer could not be read nor moved aside (" + error +
                   "); the form asks again and its answer holds for this launch only");
    }
}

// Keeps the decision for the next launch. Lock held.
void StoreAnswer(State& s) {
    if (!s.loadedFrom || s.keepStoredText) return;
    if (!SafePath::WriteFileAtomic(StoredAnswerFile(*s.loadedFrom), StoredAnswerText))
        Log::Warning("[consent] the answer holds for this launch only; the next one asks again");
}

// An empty callback is allowed and dropped. Callers release the lock first, because the mutex is
// not recursive and a callback may ask for Status().
void Answer(ConsentManagement::FormClosed onClosed, ConsentStatus status) {
    if (!onClosed) return;
    services::AnswerOnMainThread([onClosed = std::move(onClosed), status] { onClosed(status); });
}

// What the form stores for the ad networks: the additional-consent text, in the phone's app
// preferences, listing the ad-technology providers the player agreed to.
constexpr const char* kAdditionalConsentKey = "IABTCF_AddtlConsent";
constexpr const char* kAllProviders = "2~89.2878.3234~dv.33";
constexpr const char* kNoProviders = "2~~dv.33";

// Shared end of both buttons: it records the decision, takes the callback out under the lock and
// calls Answer once the lock is released. With no form open it returns false and changes nothing,
// so a second press on the same form has no effect.
bool Close(const char* choice, bool allProviders) {
    ConsentManagement::FormClosed onClosed;
    ConsentStatus status;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        if (S().openForm.empty()) return false;
        Log::Info(std::string("[consent] ") + S().openForm + " form closed: " + choice);
        S().openForm.clear();
        S().status = ConsentStatus::Obtained;
        StoreAnswer(S());
        PlayerPrefs::SetString(kAdditionalConsentKey, allProviders ? kAllProviders : kNoProviders);
        status = S().status;
        onClosed = std::move(S().onClosed);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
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
    LoadStoredAnswer(S());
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
        LoadStoredAnswer(S());
        // A stored Obtained outranks the region. Otherwise the region decides: NotRequired goes
        // straight to Answer below, while Required opens the form and the callback waits for
        // Close.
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

// Opens whatever the status is, and replaces a form already open together with its callback, which
// is then not called.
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

bool ConsentManagement::PressConsent() { return Close("consent", true); }

bool ConsentManagement::PressManageOptions() { return Close("manage options", false); }

// Takes effect at the next consent request; the current status stays as it is until then.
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
    // Forgetting the folder makes the next load read the file again; the file itself is not
    // deleted.
    S().loadedFrom.reset();
    S().keepStoredText = false;
}

}  // namespace eng
