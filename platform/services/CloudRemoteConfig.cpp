/*
 * Keeps the device's remote-configuration defaults in memory and sends them to the backend when
 * one is connected. The local copy is set before the upload starts, so Defaults() already returns
 * the new object while the upload runs, and still does after it failed. One lock guards that copy
 * and is released before the network call.
 */
#include "platform/services/CloudRemoteConfig.h"

#include <mutex>

#include "platform/engine/DeviceInfo.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"

namespace eng {

namespace {

struct State {
    std::mutex lock;
    OrderedJson defaults = OrderedJson::object();
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void CloudRemoteConfig::SetDefaultsAsync(OrderedJson defaults, std::function<void(BackendTask)> done) {
    {
        std::lock_guard guard(S().lock);
        S().defaults = defaults;
    }
    // Either outcome is posted to the main thread, not run inside SetDefaultsAsync; an empty done
    // is skipped.
    auto answer = [done = std::move(done)](BackendTask task) {
        if (done) detail::PostToMain([done, task] { done(task); });
    };
    if (!detail::CloudClient::Get().Connected()) {
        answer(BackendTask::Done());   // the defaults live on the device
        return;
    }
    detail::CloudClient::Get().Call(
        "PUT", cloudwire::kRemoteConfigDefaults + detail::DeviceQuery(DeviceInfo::UniqueIdentifier()),
        DumpCompact(defaults),
        [answer](const detail::WireAnswer& wire) { answer(wire.Ok() ? BackendTask::Done() : BackendTask::Failed(wire.error)); },
        detail::CallRetry::UntilReached);
}

OrderedJson CloudRemoteConfig::Defaults() {
    std::lock_guard guard(S().lock);
    return S().defaults;
}

void CloudRemoteConfig::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().defaults = OrderedJson::object();
}

}  // namespace eng
