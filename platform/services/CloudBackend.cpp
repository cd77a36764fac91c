/*
 * Passes the public calls on to the one CloudClient, which owns the connection and its thread, and
 * keeps one thing itself: the device's answer about its own libraries. That answer sits in an
 * atomic, takes no part in the connection, and reaches the asker through PostToMain and not inside
 * the call. ResetForTests ties the services together by putting the client and then each service
 * that shares it back to its start.
 */
#include "platform/services/CloudBackend.h"

#include <atomic>
#include "platform/services/CloudAuth.h"
#include "platform/services/PlayGames.h"
#include "platform/services/Reachability.h"

#include "platform/core/Log.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/CloudRemoteConfig.h"

namespace eng {

using detail::CloudClient;
using detail::WireAnswer;

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only for a number outside the enumeration, which the cast in DeviceDependencies
    // would let through.
    return "UnavailableOther";
}

bool CloudBackend::Connect(const std::string& baseUrl, std::string* error) {
    return CloudClient::Get().Connect(baseUrl, error);
}

void CloudBackend::Disconnect(std::chrono::milliseconds flushFor) { CloudClient::Get().Disconnect(flushFor); }

bool CloudBackend::Connected() { return CloudClient::Get().Connected(); }

std::string CloudBackend::Address() { return CloudClient::Get().BaseUrl(); }

namespace {

// Held as an int in an atomic, so setting and reading it from different threads needs no lock.
std::atomic<int> deviceDependencies{static_cast<int>(DependencyStatus::Available)};

}  // namespace

void CloudBackend::SetDeviceDependencies(DependencyStatus status) { deviceDependencies = static_cast<int>(status); }

DependencyStatus CloudBackend::DeviceDependencies() { return static_cast<DependencyStatus>(deviceDependencies.load()); }

// The status is read when the question is asked, so a SetDeviceDependencies made before the answer
// arrives does not change it. Without a function to answer, nothing is posted.
void CloudBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    if (!answer) return;
    // A question about the device's own libraries: the network plays no part, so a backend out of
    // reach at launch leaves the services to start and wait for it.
    detail::PostToMain([answer = std::move(answer), status = DeviceDependencies()] { answer(status); });
}

void CloudBackend::WaitForAnswer(std::chrono::milliseconds most) { detail::WaitForPost(most); }

// The client goes first: its reset joins the worker thread, so no transfer can call back into a
// service while that service is being cleared.
void CloudBackend::ResetForTests() {
    CloudClient::Get().Reset();
    SetDeviceDependencies(DependencyStatus::Available);
    CloudRemoteConfig::ResetForTests();
    CloudMessaging::ResetForTests();
    CloudDatabase::ResetForTests();
    CloudAnalytics::ClearForTests();
    CloudAuth::ResetForTests();
    PlayGamesClient::ResetForTests();
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace eng
