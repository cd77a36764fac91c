#include "platform/services/CloudBackend.h"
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
    return "UnavailableOther";
}

bool CloudBackend::Connect(const std::string& baseUrl, std::string* error) {
    return CloudClient::Get().Connect(baseUrl, error);
}

void CloudBackend::Disconnect(std::chrono::milliseconds flushFor) { CloudClient::Get().Disconnect(flushFor); }

bool CloudBackend::Connected() { return CloudClient::Get().Connected(); }

std::string CloudBackend::Address() { return CloudClient::Get().BaseUrl(); }

void CloudBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    if (!answer) return;
    if (!Connected()) {
        // No backend to play the device: the device's own check finds its libraries in place.
        detail::PostToMain([answer = std::move(answer)] { answer(DependencyStatus::Available); });
        return;
    }
    CloudClient::Get().Call("GET", cloudwire::kDependencies, "", [answer = std::move(answer)](const WireAnswer& wire) {
        DependencyStatus status = DependencyStatus::UnavailableOther;
        if (wire.Ok()) {
            const std::optional<Json> json = ParseJson(wire.body);
            const Json* number = json && json->is_object() ? FindCi(*json, "status") : nullptr;
            if (number != nullptr && number->is_number_integer() && number->get<int64_t>() >= 0 &&
                number->get<int64_t>() <= 7)
                status = static_cast<DependencyStatus>(number->get<int>());
            else
                Log::Warning("Cloud backend: the dependency check's answer is not readable");
        } else if (wire.reached) {
            Log::Warning("Cloud backend: the dependency check failed: " + wire.error);
        }
        detail::PostToMain([answer, status] { answer(status); });
    });
}

void CloudBackend::WaitForAnswer(std::chrono::milliseconds most) { detail::WaitForPost(most); }

void CloudBackend::ResetForTests() {
    CloudClient::Get().Reset();
    CloudRemoteConfig::ResetForTests();
    CloudMessaging::ResetForTests();
    CloudDatabase::ResetForTests();
    CloudAnalytics::ClearForTests();
    CloudAuth::ResetForTests();
    PlayGamesClient::ResetForTests();
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace eng
