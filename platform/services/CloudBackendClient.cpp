#include "platform/services/CloudBackendClient.h"

#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"

namespace eng::detail {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kRetryAfterFailure{1};
constexpr const char* kNoAddress = "no cloud backend address is set";

struct Poll {
    int id = 0;
    std::function<std::string()> target;
    std::function<bool(const WireAnswer&)> done;
    Clock::time_point due{};
    bool inFlight = false;
    std::atomic<bool> removed{false};
};

struct PendingCall {
    std::string method;
    std::string target;
    std::string body;
    CloudClient::Done done;
};

struct WaitingEvent {
    std::string device;
    OrderedJson event;
};

// One running transfer of the client's thread.
struct Transfer {
    enum class Kind { Call, Analytics, Poll };
    Kind kind = Kind::Call;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    std::string responseBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CloudClient::Done done;                // Call
    std::vector<WaitingEvent> batch;       // Analytics
    std::shared_ptr<Poll> poll;            // Poll

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

struct CloudClient::State {
    mutable std::mutex lock;
    std::string baseUrl;
    bool stopping = false;
    Clock::time_point flushUntil{};
    std::deque<PendingCall> calls;
    std::deque<WaitingEvent> analytics;
    size_t dropped = 0;
    size_t delivering = 0;   // events of the batch on its way
    bool dropLogged = false;
    Clock::time_point analyticsRetryAt{};
    std::map<int, std::shared_ptr<Poll>> polls;
    int nextPoll = 1;
    bool unreachableLogged = false;
    CURLM* multi = nullptr;
    std::thread worker;

    // The client's thread: one call or analytics batch at a time, the polls beside it.
    void Run();
    static std::unique_ptr<Transfer> Make(Transfer::Kind kind, const std::string& url, const std::string& method,
                                          std::string body);
    void Reached(const WireAnswer& answer);
    // At most kMaxWaitingAnalytics wait beside the batch on its way; a failed batch comes back in
    // front of them, and the oldest then go. Under the lock.
    void DropOldest();
    void Finish(Transfer& transfer, const WireAnswer& answer, bool& callInFlight);
};

CloudClient& CloudClient::Get() {
    static CloudClient client;
    return client;
}

CloudClient::CloudClient() : state(std::make_unique<State>()) {}

CloudClient::~CloudClient() { Disconnect(std::chrono::milliseconds(0)); }

bool CloudClient::Connect(const std::string& baseUrl, std::string* error) {
    if (baseUrl.empty()) {
        if (error != nullptr) *error = kNoAddress;
        return false;
    }
    if (const auto refusal = Http::RefusalOf(baseUrl)) {
        if (error != nullptr) *error = *refusal;
        return false;
    }
    if (Connected()) {
        if (BaseUrl() == baseUrl) return true;
        Disconnect(std::chrono::milliseconds(0));
    }
    InitCurlOnce();
    std::lock_guard guard(state->lock);
    state->baseUrl = baseUrl;
    while (!state->baseUrl.empty() && state->baseUrl.back() == '/') state->baseUrl.pop_back();
    state->stopping = false;
    state->unreachableLogged = false;
    state->multi = curl_multi_init();
    state->worker = std::thread([s = state.get()] { s->Run(); });
    return true;
}

void CloudClient::Disconnect(std::chrono::milliseconds flushFor) {
    std::thread worker;
    {
        std::lock_guard guard(state->lock);
        if (!state->worker.joinable()) return;
        state->stopping = true;
        state->flushUntil = Clock::now() + flushFor;
        state->calls.clear();
        worker = std::move(state->worker);
    }
    curl_multi_wakeup(state->multi);
    worker.join();
    std::lock_guard guard(state->lock);
    curl_multi_cleanup(state->multi);
    state->multi = nullptr;
    state->baseUrl.clear();
    for (auto& [id, poll] : state->polls) poll->inFlight = false;
}

bool CloudClient::Connected() const {
    std::lock_guard guard(state->lock);
    return state->worker.joinable();
}

std::string CloudClient::BaseUrl() const {
    std::lock_guard guard(state->lock);
    return state->baseUrl;
}

void CloudClient::Call(std::string method, std::string target, std::string body, Done done) {
    {
        std::lock_guard guard(state->lock);
        if (state->worker.joinable() && !state->stopping) {
            state->calls.push_back(PendingCall{std::move(method), std::move(target), std::move(body), std::move(done)});
            curl_multi_wakeup(state->multi);
            return;
        }
    }
    if (done) done(WireAnswer{false, 0, "", kNoAddress});
}

int CloudClient::AddPoll(std::function<std::string()> target, std::function<bool(const WireAnswer&)> done) {
    std::lock_guard guard(state->lock);
    auto poll = std::make_shared<Poll>();
    poll->id = state->nextPoll++;
    poll->target = std::move(target);
    poll->done = std::move(done);
    state->polls[poll->id] = poll;
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
    return poll->id;
}

void CloudClient::RemovePoll(int id) {
    std::lock_guard guard(state->lock);
    const auto found = state->polls.find(id);
    if (found == state->polls.end()) return;
    found->second->removed = true;
    state->polls.erase(found);
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
}

size_t CloudClient::Polls() const {
    std::lock_guard guard(state->lock);
    return state->polls.size();
}

void CloudClient::QueueAnalytics(const std::string& device, OrderedJson event) {
    std::lock_guard guard(state->lock);
    if (!state->worker.joinable() || state->stopping) return;
    state->analytics.push_back(WaitingEvent{device, std::move(event)});
    state->DropOldest();
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
}

size_t CloudClient::WaitingAnalytics() const {
    std::lock_guard guard(state->lock);
    return state->analytics.size() + state->delivering;
}

void CloudClient::Reset() {
    Disconnect(std::chrono::milliseconds(0));
    std::lock_guard guard(state->lock);
    state->analytics.clear();
    state->delivering = 0;
    state->dropped = 0;
    state->dropLogged = false;
    state->analyticsRetryAt = {};
    for (auto& [id, poll] : state->polls) poll->removed = true;
    state->polls.clear();
}

std::unique_ptr<Transfer> CloudClient::State::Make(Transfer::Kind kind, const std::string& url,
                                                   const std::string& method, std::string body) {
    auto t = std::make_unique<Transfer>();
    t->kind = kind;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return nullptr;
    t->requestBody = std::move(body);
    ConfigureTransfer(t->easy, url, t->errorBuffer);
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, &t->responseBody);
    if (method != "GET") {
        curl_easy_setopt(t->easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->requestBody.size()));
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
        curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
    return t;
}

void CloudClient::State::DropOldest() {
    while (analytics.size() > kMaxWaitingAnalytics) {
        analytics.pop_front();
        ++dropped;
        if (!dropLogged) {
            dropLogged = true;
            Log::Warning("Cloud analytics: " + std::to_string(kMaxWaitingAnalytics) +
                         " events wait for the backend; the oldest are dropped from now on");
        }
    }
}

void CloudClient::State::Reached(const WireAnswer& answer) {
    std::lock_guard guard(lock);
    if (!answer.reached && !unreachableLogged) {
        unreachableLogged = true;
        Log::Warning("Cloud backend out of reach at " + baseUrl + ": " + answer.error);
    } else if (answer.reached && unreachableLogged) {
        unreachableLogged = false;
        Log::Info("Cloud backend at " + baseUrl + " answers again");
    }
}

void CloudClient::State::Finish(Transfer& t, const WireAnswer& answer, bool& callInFlight) {
    Reached(answer);
    switch (t.kind) {
        case Transfer::Kind::Call:
            callInFlight = false;
            if (t.done) t.done(answer);
            break;
        case Transfer::Kind::Analytics: {
            callInFlight = false;
            std::lock_guard guard(lock);
            delivering = 0;
            if (answer.Ok()) {
                if (dropped > 0) {
                    Log::Warning("Cloud analytics: " + std::to_string(dropped) +
                                 " events were dropped while the backend was out of reach");
                    dropped = 0;
                    dropLogged = false;
                }
                break;
            }
            // Back to the front, still within the cap, for another try a little later.
            for (auto it = t.batch.rbegin(); it != t.batch.rend(); ++it) analytics.push_front(std::move(*it));
            DropOldest();
            analyticsRetryAt = Clock::now() + kRetryAfterFailure;
            break;
        }
        case Transfer::Kind::Poll: {
            const bool good = !t.poll->removed && t.poll->done(answer);
            std::lock_guard guard(lock);
            t.poll->inFlight = false;
            t.poll->due = good ? Clock::now() : Clock::now() + kRetryAfterFailure;
            break;
        }
    }
}

void CloudClient::State::Run() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    bool callInFlight = false;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<std::shared_ptr<Poll>> duePolls;
        std::string base;
        bool ending = false;
        int waitMs = 100;
        {
            std::lock_guard guard(lock);
            base = baseUrl;
            ending = stopping;
            const Clock::time_point now = Clock::now();
            if (stopping) {
                const bool flushed = analytics.empty() && !callInFlight;
                if (flushed || now >= flushUntil) break;
            }
            if (!callInFlight && !stopping && !calls.empty()) {
                PendingCall call = std::move(calls.front());
                calls.pop_front();
                if (auto t = Make(Transfer::Kind::Call, base + call.target, call.method, std::move(call.body))) {
                    t->done = std::move(call.done);
                    starting.push_back(std::move(t));
                    callInFlight = true;
                }
            }
            if (!callInFlight && !analytics.empty() && now >= analyticsRetryAt) {
                const std::string device = analytics.front().device;
                OrderedJson body = {{"events", OrderedJson::array()}};
                std::vector<WaitingEvent> batch;
                while (!analytics.empty() && analytics.front().device == device && batch.size() < kAnalyticsBatch) {
                    body["events"].push_back(analytics.front().event);
                    batch.push_back(std::move(analytics.front()));
                    analytics.pop_front();
                }
                const std::string url = base + cloudwire::kAnalyticsEvents + DeviceQuery(device);
                if (auto t = Make(Transfer::Kind::Analytics, url, "POST", DumpCompact(body))) {
                    delivering = batch.size();
                    t->batch = std::move(batch);
                    starting.push_back(std::move(t));
                    callInFlight = true;
                }
            }
            for (auto& [id, poll] : polls) {
                if (stopping || poll->inFlight) continue;
                if (poll->due > now) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(poll->due - now).count();
                    waitMs = std::min<int>(waitMs, static_cast<int>(left) + 1);
                    continue;
                }
                poll->inFlight = true;
                duePolls.push_back(poll);
            }
            if (!analytics.empty() && analyticsRetryAt > now) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(analyticsRetryAt - now).count();
                waitMs = std::min<int>(waitMs, static_cast<int>(left) + 1);
            }
        }
        // A poll's path is asked for outside the lock: its owner may hold a lock of its own.
        for (const std::shared_ptr<Poll>& poll : duePolls) {
            if (auto t = Make(Transfer::Kind::Poll, base + poll->target(), "GET", "")) {
                t->poll = poll;
                starting.push_back(std::move(t));
            } else {
                std::lock_guard guard(lock);
                poll->inFlight = false;
            }
        }
        for (auto& t : starting) {
            CURL* easy = t->easy;
            curl_multi_add_handle(multi, easy);
            running[easy] = std::move(t);
        }
        // Polls given up by their owners end here, unanswered.
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->kind == Transfer::Kind::Poll && (it->second->poll->removed || ending)) {
                curl_multi_remove_handle(multi, it->first);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        bool finished = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode outcome = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto found = running.find(easy);
            if (found == running.end()) continue;
            std::unique_ptr<Transfer> t = std::move(found->second);
            running.erase(found);
            WireAnswer answer;
            if (outcome != CURLE_OK) {
                answer.error = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(outcome);
            } else {
                answer.reached = true;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
                answer.body = std::move(t->responseBody);
                if (answer.status >= 400) answer.error = "HTTP " + std::to_string(answer.status);
            }
            Finish(*t, answer, callInFlight);
            finished = true;
        }
        // After an answer the next waiting call or batch starts at once: idling here would hold every
        // request behind the one before it for the whole wait.
        if (!finished) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    std::lock_guard guard(lock);
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        // A batch cut off by the stop waits for the next connection.
        for (auto it = t->batch.rbegin(); it != t->batch.rend(); ++it) analytics.push_front(std::move(*it));
    }
    delivering = 0;
}

namespace {

struct Posts {
    std::mutex lock;
    std::condition_variable posted;
    uint64_t count = 0;
};

Posts& P() {
    static Posts posts;
    return posts;
}

}  // namespace

void PostToMain(std::function<void()> work) {
    Engine::PostToCurrentMainThread(std::move(work));
    {
        std::lock_guard guard(P().lock);
        ++P().count;
    }
    P().posted.notify_all();
}

void WaitForPost(std::chrono::milliseconds most) {
    std::unique_lock guard(P().lock);
    const uint64_t seen = P().count;
    P().posted.wait_for(guard, most, [&] { return P().count != seen; });
}

std::string DeviceQuery(const std::string& device, const std::vector<std::pair<std::string, std::string>>& more) {
    std::string query = "?device=" + Http::EscapeQuery(device);
    for (const auto& [key, value] : more) query += "&" + Http::EscapeQuery(key) + "=" + Http::EscapeQuery(value);
    return query;
}

}  // namespace eng::detail
