#include "online/backend/FirebaseManager.h"

#include <mutex>

#include "framework/save/SaveManager.h"
#include "online/CCPA.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace bm {

namespace {

// The ready flag and the queue are one piece of state: testing the flag, appending to the queue and
// the start's set-flag-then-flush never interleave, so no event is lost, sent twice or reordered.
struct AnalyticsState {
    std::mutex lock;
    bool initialized = false;
    std::vector<std::pair<std::string, FirebaseManager::Parameters>> fifo;
    std::string userId;
};

AnalyticsState& A() {
    static AnalyticsState state;
    return state;
}

bool IsUserAdult() { return !CCPA::isMinor(); }

FirebaseManager::Parameters WithCommonParameters(const FirebaseManager::Parameters& own, const std::string& userId) {
    FirebaseManager::Parameters all;
    all.reserve(own.size() + 3);
    all.push_back({"timeStamp", eng::DateTime::Now().ToString()});
    all.push_back({"Level", std::to_string(SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0))});
    all.push_back({"userID", userId});
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

std::string ParametersJson(const FirebaseManager::Parameters& parameters) {
    eng::OrderedJson json = eng::OrderedJson::object();
    for (const eng::AnalyticsParameter& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) json[p.name] = *text;
        else if (const auto* number = std::get_if<int64_t>(&p.value)) json[p.name] = *number;
        else json[p.name] = std::get<double>(p.value);
    }
    return eng::DumpCompact(json);
}

// Under the state's lock, so that what the backend receives keeps the order of the sends.
void SendNow(const std::string& name, FirebaseManager::Parameters parameters) {
    const std::string shown = ParametersJson(parameters);
    eng::CloudAnalytics::LogEvent(name, std::move(parameters));
    eng::Log::Info("Analytic: " + name + " Data: " + shown);
}

}  // namespace

void FirebaseManager::SendEvents(std::string_view eventName, const Parameters& parameters) {
    if (!IsUserAdult()) return;
    Parameters all = WithCommonParameters(parameters, UserID());
    std::lock_guard<std::mutex> guard(A().lock);
    if (A().initialized) {
        SendNow(std::string(eventName), std::move(all));
        return;
    }
    A().fifo.emplace_back(std::string(eventName), std::move(all));
    eng::Log::Info("analyticsInitialized = false");
}

bool FirebaseManager::AnalyticsInitialized() {
    std::lock_guard<std::mutex> guard(A().lock);
    return A().initialized;
}

std::string FirebaseManager::UserID() {
    std::lock_guard<std::mutex> guard(A().lock);
    return A().userId;
}

std::vector<std::pair<std::string, FirebaseManager::Parameters>> FirebaseManager::FIFOEvents() {
    std::lock_guard<std::mutex> guard(A().lock);
    return A().fifo;
}

void FirebaseManager::ResetForTests() {
    std::lock_guard<std::mutex> guard(A().lock);
    A().initialized = false;
    A().fifo.clear();
    A().userId.clear();
}

void FirebaseManager::Start() {
    startingAppTime = eng::DateTime::Now();
    InitFirebase();
}

void FirebaseManager::InitFirebase() {
    if (CCPA::isMinor()) return;
    if (usesAnalytics) FirebaseAnalyticsManager().InitializeAnalytics();
}

void FirebaseAnalyticsManager::InitializeAnalytics() {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseManager::Parameters openApp = WithCommonParameters({}, FirebaseManager::UserID());
    std::lock_guard<std::mutex> guard(A().lock);
    if (A().initialized) return;
    A().initialized = true;
    eng::Log::Info("Firebase Analitics Initialized");
    SendNow("OnOpenApp", std::move(openApp));
    // Sent exactly as queued, with the time stamps of the moments they were raised. Emptied once
    // sent, so a second start can never send them again.
    for (auto& [name, parameters] : A().fifo) eng::CloudAnalytics::LogEvent(name, parameters);
    A().fifo.clear();
}

}  // namespace bm
