#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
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

// How a call meets a backend out of reach.
enum class CallRetry {
    Never,          // the caller hears of the failure (what the player asked for, such as a sign-in)
    UntilReached,   // tried again after a growing pause until an answer comes (the services' own calls)
};

// The client's thread keeps apart lanes that never wait for each other: the services' calls, the
// player's account calls, the analytics batches and each long poll. Within a lane one request runs
// at a time, in the order they were made, so a stalled request holds only the later ones of its lane.
// After a failure a lane pauses, growing from a second to kLongestPause, each pause drawn with jitter;
// a long poll starts again no sooner than kLeastPollPause after its last start, however fast the
// answer came.
class CloudClient {
public:
    using Done = std::function<void(const WireAnswer&)>;
    static constexpr size_t kMaxWaitingAnalytics = 1000;   // besides the batch on its way
    static constexpr size_t kAnalyticsBatch = 100;
    static constexpr std::chrono::milliseconds kLeastPollPause{1000};
    static constexpr std::chrono::milliseconds kFirstPause{1000};
    static constexpr std::chrono::milliseconds kLongestPause{15000};
    // Beside the device's other files: the analytics kept for a later run.
    static constexpr const char* kKeptAnalyticsFile = "cloud-analytics-waiting.json";

    static CloudClient& Get();

    // Analytics kept on the device by an earlier run (in the persistent data folder) is read here.
    bool Connect(const std::string& baseUrl, std::string* error);
    // After the flush, analytics still waiting is kept on the device when it was kept there before.
    void Disconnect(std::chrono::milliseconds flushFor);
    bool Connected() const;
    std::string BaseUrl() const;

    // Sent after every earlier call of its lane has ended; `done` runs on the client's thread, or at
    // once on the caller's with a "no address" answer when not connected.
    void Call(std::string method, std::string target, std::string body, Done done, CallRetry retry = CallRetry::Never);

    // A request made again and again while registered (a long poll): `target` gives its path each
    // time, `done` gets each answer and says whether it was good; after a bad one the lane pauses.
    // Polls run only while connected.
    int AddPoll(std::function<std::string()> target, std::function<bool(const WireAnswer&)> done);
    void RemovePoll(int id);
    size_t Polls() const;

    // An analytics event for the backend: delivered in order, in batches that each carry an id of
    // their own, the same id every time a batch is sent again, until the backend acknowledges it;
    // while not connected it is not kept.
    void QueueAnalytics(const std::string& device, OrderedJson event);
    size_t WaitingAnalytics() const;   // the batch on its way and what an earlier run kept included
    // Writes every waiting event to the device (atomically, within the cap), or removes the file
    // when none waits; from then on later events go in batches of their own.
    void KeepOnDevice();
    // What an earlier run kept goes out now, before this run's events.
    void ReleaseKept();

    void Reset();

    struct State;

private:
    CloudClient();
    ~CloudClient();
    void Stop(std::chrono::milliseconds flushFor, bool keep);
    std::unique_ptr<State> state;
};

// Work for the main thread of the engine running now; dropped when none runs.
void PostToMain(std::function<void()> work);
// Waits up to `most` for the next PostToMain.
void WaitForPost(std::chrono::milliseconds most);
// "?device=ID" with more pairs, each escaped.
std::string DeviceQuery(const std::string& device, const std::vector<std::pair<std::string, std::string>>& more = {});

}  // namespace eng::detail
