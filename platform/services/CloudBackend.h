#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// What the device answers when asked whether the backend's client libraries can run.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
const char* ToString(DependencyStatus status);

// How an asynchronous request of the backend's client ended.
struct BackendTask {
    enum class State { Completed, Faulted, Canceled };
    State state = State::Completed;
    std::vector<std::string> errors;   // the failure's inner errors, for a faulted task

    static BackendTask Done() { return {}; }
    static BackendTask Failed(std::string error) { return {State::Faulted, {std::move(error)}}; }
    bool IsCompleted() const { return state == State::Completed; }
    bool IsFaulted() const { return state == State::Faulted; }
    bool IsCanceled() const { return state == State::Canceled; }
};

// The cloud backend's client: the connection that its services (CloudRemoteConfig, CloudMessaging,
// CloudAnalytics, CloudDatabase) share. It speaks to the backend over HTTP on a thread of its own,
// in lanes that never wait for each other (the services' calls, the account's calls, analytics and
// each long poll); within a lane requests go out one after the other in the order they were made,
// and every answer reaches the main thread at the start of a frame. A backend out of reach is logged
// once until it answers again; meanwhile the services' calls and analytics are tried again after a
// growing pause, and analytics still waiting when the game pauses or quits is kept on the device
// for the next launch.
// Without an address it works as a device without a network: the device's own checks answer at
// once, what needs the service fails, and analytics stays on the device.
class CloudBackend {
public:
    // The backend's base address ("http://127.0.0.1:8790"); plain http only to this machine.
    // False, with the reason, for an address the transport refuses.
    static bool Connect(const std::string& baseUrl, std::string* error = nullptr);
    // Stops the client's thread, giving waiting analytics up to `flushFor` to reach the backend.
    // Answers not yet delivered are dropped.
    static void Disconnect(std::chrono::milliseconds flushFor = std::chrono::milliseconds(0));
    static bool Connected();
    static std::string Address();

    // The device's answer about its own libraries, in the next frame; never asks the network.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer);
    // What the device's libraries are like (Available on a phone that has them; tests set others).
    static void SetDeviceDependencies(DependencyStatus status);
    static DependencyStatus DeviceDependencies();

    // Waits up to `most` for the client to hand its next answer to the main thread (tests and a
    // device with nothing else to do between frames).
    static void WaitForAnswer(std::chrono::milliseconds most);

    // Tests: disconnected, every service back at its start.
    static void ResetForTests();
};

}  // namespace eng
