/*
 * Keeps an in-memory record of calls to two attribution services and sends nothing itself. The
 * client and static methods turn their arguments into one line of text and pass it to Record,
 * which logs it and appends it to a single process-wide list. Ad revenue is kept a second time as
 * a full record, and connects are counted. The readers return copies taken under the same lock.
 */
#include "platform/services/Attribution.h"

#include <mutex>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::Attribution", [] { eng::Attribution::ClearForTests(); });

}  // namespace

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> calls;
    std::vector<Attribution::AdRevenue> revenues;
    int connections = 0;
};

// Built on first use, so a call made during static initialisation of another unit finds it ready.
State& S() {
    static State state;
    return state;
}

}  // namespace

// Takes the lock itself, and the mutex is not recursive, so a caller must not hold it.
void Attribution::Record(std::string call) {
    Log::Info("[attribution] " + call);
    std::lock_guard<std::mutex> guard(S().lock);
    // A prefix test, so main:Connect(no key) counts as a connection just like main:Connect.
    if (call.rfind("main:Connect", 0) == 0) ++S().connections;
    S().calls.push_back(std::move(call));
}

Attribution::Client Attribution::GetInstance(std::string_view sdkKey) { return Client(std::string(sdkKey)); }

void Attribution::Client::OptIn() { Record("main:OptIn"); }
void Attribution::Client::OptOut() { Record("main:OptOut"); }
void Attribution::Client::SetAppStoreType(std::string_view store) {
    Record("main:SetAppStoreType(" + std::string(store) + ")");
}
// The key is a setting of the game; the record says only whether there was one.
void Attribution::Client::Connect() { Record(key.empty() ? "main:Connect(no key)" : "main:Connect"); }
void Attribution::Client::SubscribeMediationImpressions() { Record("main:SubscribeMediationImpressions"); }
void Attribution::Client::OptInOutUsingCMP() { Record("main:OptInOutUsingCMP"); }
void Attribution::Client::SendEvent(std::string_view eventName) {
    Record("main:SendEvent(" + std::string(eventName) + ")");
}

void Attribution::StopAllTracking() { Record("second:StopAllTracking"); }
void Attribution::ResumeAllTracking() { Record("second:ResumeAllTracking"); }
void Attribution::InitializeSecond() { Record("second:Initialize"); }

void Attribution::TrackAdRevenue(const AdRevenue& record) {
    // The text carries five of the fields; the ad unit, impression and placement are found in the
    // stored record alone.
    Record("second:AdRevenue(" + record.mediationPlatform + " " + record.currency + " " +
           NumberText::FormatDouble(record.revenue) + " " + record.networkName + " " + record.adType + ")");
    std::lock_guard<std::mutex> guard(S().lock);
    S().revenues.push_back(record);
}

std::vector<Attribution::AdRevenue> Attribution::AdRevenues() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().revenues;
}

std::vector<std::string> Attribution::Calls() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().calls;
}

int Attribution::Connections() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().connections;
}

void Attribution::ClearForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().calls.clear();
    S().revenues.clear();
    S().connections = 0;
}

}  // namespace eng
