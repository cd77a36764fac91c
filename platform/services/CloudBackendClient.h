#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// The client's connection, shared by the backend's services. Not for the game: it uses the services.
namespace eng::detail {

struct WireAnswer {
    bool reached = false;   // an HTTP answer came back
    long status = 0;
    std::string body;
    std::string error;      // the transport's error, or "HTTP n" for an error status
    bool Ok() const { return reached && status >= 200 && status < 300; }
};

class CloudClient {
public:
    using Done = std::function<void(const WireAnswer&)>;
    static constexpr size_t kMaxWaitingAnalytics = 1000;   // besides the batch on its way
    static constexpr size_t kAnalyticsBatch = 100;

    static CloudClient& Get();

    bool Connect(const std::string& baseUrl, std::string* error);
    void Disconnect(std::chrono::milliseconds flushFor);
    bool Connected() const;
    std::string BaseUrl() const;

    // Sent after every earlier call has ended; `done` runs on the client's thread, or at once on the
    // caller's with a "no address" answer when not connected.
    void Call(std::string method, std::string target, std::string body, Done done);

    // A request made again and again while registered (a long poll): `target` gives its path each
    // time, `done` gets each answer and says whether it was good; after a bad one the next waits a
    // second. Polls run only while connected.
    int AddPoll(std::function<std::string()> target, std::function<bool(const WireAnswer&)> done);
    void RemovePoll(int id);
    size_t Polls() const;

    // An analytics event for the backend: delivered in order, in batches, when no call is waiting;
    // while not connected it is not kept.
    void QueueAnalytics(const std::string& device, OrderedJson event);
    size_t WaitingAnalytics() const;   // the batch on its way included

    void Reset();

    struct State;

private:
    CloudClient();
    ~CloudClient();
    std::unique_ptr<State> state;
};

// Work for the main thread of the engine running now; dropped when none runs.
void PostToMain(std::function<void()> work);
// Waits up to `most` for the next PostToMain.
void WaitForPost(std::chrono::milliseconds most);
// "?device=ID" with more pairs, each escaped.
std::string DeviceQuery(const std::string& device, const std::vector<std::pair<std::string, std::string>>& more = {});

}  // namespace eng::detail
