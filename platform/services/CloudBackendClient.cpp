/*
 * Runs the shared connection: one worker thread drives the HTTP transfers through a libcurl multi
 * handle, while other threads queue work under State::lock and wake it. Run starts what is due
 * among two ordered call lanes, one analytics batch at a time and the long polls, then hands each
 * finished transfer to Finish, which reports it, puts it back or sets its next due time. Callbacks
 * of finished transfers run on the worker without the lock; PostToMain leads from there to the
 * main thread. Connect reads events kept by an earlier run before the worker starts, and Stop
 * joins it before anything is torn down.
 */
#include "platform/services/CloudBackendClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafePath.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"

namespace eng::detail {

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kNoAddress = "no cloud backend address is set";

// Pauses after failures in a row: about 1 s, 2 s, 4 s ... up to the longest, each drawn within a
// quarter either way so that devices that lost the backend together do not come back in step.
class Backoff {
public:
    Clock::duration Next() {
        const double first = std::chrono::duration<double>(CloudClient::kFirstPause).count();
        const double longest = std::chrono::duration<double>(CloudClient::kLongestPause).count();
        // With a first pause of 1 s, the third failure in a row finds failures at 2: the base is 4
        // s and the pause falls between 3 s and 5 s. The cap is applied before the jitter, so a
        // pause can pass the longest by up to a quarter.
        const double base = std::min(longest, first * std::ldexp(1.0, failures));
        // The count stops at 30, which keeps the power of two finite however long the outage
        // lasts.
        if (failures < 30) ++failures;
        thread_local std::mt19937 generator{std::random_device{}()};
        std::uniform_real_distribution<double> jitter(0.75, 1.25);
        // The jitter may lengthen the first pause but not shorten it: a draw of 0.75 on a base of
        // 1 s still gives 1 s.
        const double seconds = std::max(first, base * jitter(generator));
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    void Reset() { failures = 0; }
    bool Failing() const { return failures > 0; }

private:
    int failures = 0;
};

// A long poll, shared between the map of polls and its running transfer, so it outlives RemovePoll
// until the worker lets go of it. The owner's two functions are called on the worker thread
// without the lock.
struct Poll {
    int id = 0;
    std::function<std::string()> target;
    std::function<bool(const WireAnswer&)> done;
    // The default lies at the clock's epoch, so a new poll is due as soon as the worker looks at
    // it.
    Clock::time_point due{};
    Clock::time_point started{};
    Backoff backoff;
    bool inFlight = false;
    // Atomic because RemovePoll sets it from any thread while the worker reads it without the
    // lock.
    std::atomic<bool> removed{false};
};

struct PendingCall {
    std::string method;
    std::string target;
    std::string body;
    CloudClient::Done done;
    CallRetry retry = CallRetry::Never;
};

// One queue of calls with at most one on its way, which is what keeps their order. The due time
// holds for the whole lane: while a failed call waits out its pause at the front, those behind it
// wait too.
struct CallLane {
    std::deque<PendingCall> waiting;
    bool busy = false;
    Clock::time_point due{};
    Backoff backoff;
};

// Events that go to the backend together under one id.
struct Batch {
    // Chosen once, when the batch is made, and kept through retries and restarts, so the backend
    // can recognise a batch it has already taken.
    std::string id;
    std::string device;
    std::vector<OrderedJson> events;
    bool sealed = false;     // sent once or kept on the device: nothing joins it any more
    bool onItsWay = false;
};

// One running transfer of the client's thread.
struct Transfer {
    enum class Kind { Call, Analytics, Poll };
    Kind kind = Kind::Call;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl reads the body from here while sending and writes into the two buffers below, so a
    // Transfer stays at one heap address from Make until its handle is cleaned up.
    std::string requestBody;
    std::string responseBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    PendingCall call;                      // Call
    size_t lane = 0;                       // Call
    std::string batchId;                   // Analytics
    std::shared_ptr<Poll> poll;            // Poll

    // The easy handle still refers to the header list, so it goes first. Run must have taken the
    // handle out of the multi handle before this runs.
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

// libcurl may deliver a body in several pieces, so each is appended. Returning any other number
// than the one received would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A failure that another try may mend: nothing came back, or the backend could not take it now.
bool WorthAnotherTry(const WireAnswer& answer) {
    // Only analytics is judged by this. A call is repeated only when nothing came back at all, so
    // a 503 goes to the caller of a call but leaves a batch waiting for its next try.
    return !answer.reached || answer.status >= 500 || answer.status == 408 || answer.status == 429;
}

int MillisecondsUntil(Clock::time_point due, Clock::time_point now) {
    // The cast cuts off fractions, so one is added: with 0.4 ms left the result is 1 and not 0,
    // which would have the worker spin until the time is reached.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()) + 1;
}

size_t CountEvents(const std::deque<Batch>& batches) {
    size_t n = 0;
    for (const Batch& b : batches) n += b.events.size();
    return n;
}

}  // namespace

// What the caller's threads and the worker share. The lock guards the queues, flags and due times;
// the worker reads multi without it, because that is set before the thread starts and cleared only
// after it is joined. Where both mutexes are needed, writing is taken before lock, as in
// WriteKept.
struct CloudClient::State {
    mutable std::mutex lock;
    std::string baseUrl;
    bool stopping = false;
    Clock::time_point flushUntil{};
    std::array<CallLane, 2> lanes;   // the services' calls, then the account's
    std::deque<Batch> kept;          // from an earlier run, until released
    std::deque<Batch> outbox;        // oldest first; the front may be on its way
    bool analyticsBusy = false;
    Clock::time_point analyticsDue{};
    Backoff analyticsBackoff;
    bool flushGaveUp = false;        // the backend failed during the flush: the rest stays on the device
    size_t dropped = 0;
    bool dropLogged = false;
    std::filesystem::path keptFile;  // where this connection keeps analytics on the device
    bool keptInPlay = false;         // a file was read or written: it follows the queue from now on
    std::mutex writing;              // one writer of the file at a time
    std::map<int, std::shared_ptr<Poll>> polls;
    int nextPoll = 1;
    bool unreachableLogged = false;
    CURLM* multi = nullptr;
    std::thread worker;

    void Run();
    static std::unique_ptr<Transfer> Make(Transfer::Kind kind, const std::string& url, const std::string& method,
                                          std::string body);
    void Reached(const WireAnswer& answer);
    // At most kMaxWaitingAnalytics wait beside the batch on its way; the oldest go first. Under the lock.
    void DropOldest();
    void Finish(Transfer& transfer, const WireAnswer& answer);
    void FinishAnalytics(const Transfer& transfer, const WireAnswer& answer);
    // The text kept on the device, or nothing when no event waits. Under the lock.
    std::optional<std::string> KeptText();
    void ReadKept();
    void WriteKept();
};

CloudClient& CloudClient::Get() {
    static CloudClient client;
    return client;
}

CloudClient::CloudClient() : state(std::make_unique<State>()) {}

// Only ends the thread. Events still waiting are not written at this point; that takes an earlier
// Disconnect or KeepOnDevice.
CloudClient::~CloudClient() { Stop(std::chrono::milliseconds(0), false); }

bool CloudClient::Connect(const std::string& baseUrl, std::string* error) {
    if (baseUrl.empty()) {
        if (error != nullptr) *error = kNoAddress;
        return false;
    }
    // Checked before anything is touched, so a refused address leaves a running connection as it
    // was.
    if (const auto refusal = Http::RefusalOf(baseUrl)) {
        if (error != nullptr) *error = *refusal;
        return false;
    }
    if (Connected()) {
        if (BaseUrl() == baseUrl) return true;
        Disconnect(std::chrono::milliseconds(0));
    }
    InitCurlOnce();
    // Must come before the lock is taken, because ReadKept locks it itself and the mutex is not
    // recursive. It also settles which file this connection keeps its events in.
    state->ReadKept();
    std::lock_guard guard(state->lock);
    state->baseUrl = baseUrl;
    while (!state->baseUrl.empty() && state->baseUrl.back() == '/') state->baseUrl.pop_back();
    state->stopping = false;
    state->flushGaveUp = false;
    state->unreachableLogged = false;
    state->multi = curl_multi_init();
    // The thread gets a bare pointer to the State; that holds because the destructor joins the
    // thread before the State is freed. It starts while the lock is held, so its first pass waits
    // until Connect is done.
    state->worker = std::thread([s = state.get()] { s->Run(); });
    return true;
}

void CloudClient::Disconnect(std::chrono::milliseconds flushFor) { Stop(flushFor, true); }

// Ends the worker in three steps: raise the flag under the lock, join without it, then tidy up
// what the worker left. It must not be called from a callback on the worker itself, since a thread
// cannot join itself. With keep false no file is written.
void CloudClient::Stop(std::chrono::milliseconds flushFor, bool keep) {
    std::thread worker;
    {
        std::lock_guard guard(state->lock);
        if (!state->worker.joinable()) return;
        state->stopping = true;
        state->flushUntil = Clock::now() + flushFor;
        state->analyticsDue = Clock::now();   // one more try, whatever pause it was in
        // Calls that have not started are discarded without an answer; one already on its way may
        // still finish within the flush time.
        for (CallLane& lane : state->lanes) lane.waiting.clear();
        // Moving the thread out makes joinable false at once, so from here on Connected says no,
        // Call answers with a failure and a second Stop returns early, even while the join below
        // still waits.
        worker = std::move(state->worker);
    }
    curl_multi_wakeup(state->multi);
    // Joined without the lock, because the worker needs it to see the flag and to finish its
    // transfers.
    worker.join();
    {
        std::lock_guard guard(state->lock);
        curl_multi_cleanup(state->multi);
        state->multi = nullptr;
        state->baseUrl.clear();
        // Polls stay registered across connections. Clearing the mark lets the next worker start
        // them again; left set, a poll cut off by the stop would never go out again.
        for (auto& [id, poll] : state->polls) poll->inFlight = false;
        for (CallLane& lane : state->lanes) lane = CallLane{};
        state->analyticsBusy = false;
        for (Batch& b : state->outbox) b.onItsWay = false;
    }
    if (!keep) return;
    bool kept = false;
    {
        std::lock_guard guard(state->lock);
        kept = state->keptInPlay;
    }
    // With no file in play the events simply stay in the outbox in memory, and the next connection
    // sends them from there.
    if (!kept) return;
    state->WriteKept();
    // The device holds them now; the next connection reads them back.
    std::lock_guard guard(state->lock);
    state->kept.clear();
    state->outbox.clear();
    state->keptInPlay = false;
}

bool CloudClient::Connected() const {
    std::lock_guard guard(state->lock);
    return state->worker.joinable();
}

std::string CloudClient::BaseUrl() const {
    std::lock_guard guard(state->lock);
    return state->baseUrl;
}

// Queues the call and returns; done then runs on the worker thread. Without a connection, or once
// a stop has begun, done runs before this returns, on the caller's own thread, with reached false
// and status 0.
void CloudClient::Call(std::string method, std::string target, std::string body, Done done, CallRetry retry) {
    {
        std::lock_guard guard(state->lock);
        if (state->worker.joinable() && !state->stopping) {
            // Calls that are repeated until reached share the first lane and the others use the
            // second, so an outage that holds up the first does not delay the second.
            CallLane& lane = state->lanes[retry == CallRetry::UntilReached ? 0 : 1];
            lane.waiting.push_back(PendingCall{std::move(method), std::move(target), std::move(body), std::move(done), retry});
            curl_multi_wakeup(state->multi);
            return;
        }
    }
    if (done) done(WireAnswer{false, 0, "", kNoAddress});
}

// Works with or without a connection: the poll is registered either way and starts once a worker
// runs. The returned id is what RemovePoll takes; ids count up from 1 and are not reused.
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
    // The flag reaches a transfer already running, which the worker drops on its next pass;
    // erasing the entry keeps the poll from starting again. The wake-up spares waiting for the
    // backend to answer the old poll.
    found->second->removed = true;
    state->polls.erase(found);
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
}

size_t CloudClient::Polls() const {
    std::lock_guard guard(state->lock);
    return state->polls.size();
}

// Adds the event to the last batch, or opens a new one when that batch is sealed, full or for
// another device. An event offered without a connection or during a stop is not taken.
void CloudClient::QueueAnalytics(const std::string& device, OrderedJson event) {
    std::lock_guard guard(state->lock);
    if (!state->worker.joinable() || state->stopping) return;
    std::deque<Batch>& outbox = state->outbox;
    if (outbox.empty() || outbox.back().sealed || outbox.back().device != device ||
        outbox.back().events.size() >= kAnalyticsBatch)
        outbox.push_back(Batch{Guid::NewGuid().ToString(), device, {}, false, false});
    outbox.back().events.push_back(std::move(event));
    state->DropOldest();
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
}

size_t CloudClient::WaitingAnalytics() const {
    std::lock_guard guard(state->lock);
    return CountEvents(state->outbox) + CountEvents(state->kept);
}

// Writes the waiting events without ending the connection. From then on Disconnect also brings the
// file up to date, since it would otherwise go on listing batches delivered in the meantime.
void CloudClient::KeepOnDevice() {
    {
        std::lock_guard guard(state->lock);
        if (!state->worker.joinable() || state->keptFile.empty()) return;
        state->keptInPlay = true;
    }
    state->WriteKept();
}

void CloudClient::ReleaseKept() {
    std::lock_guard guard(state->lock);
    if (state->kept.empty()) return;
    std::deque<Batch>& outbox = state->outbox;
    auto at = outbox.begin();
    // Kept events are older than those of this run and go ahead of them, but behind a batch
    // already on its way: DropOldest looks for such a batch only at the front.
    if (at != outbox.end() && at->onItsWay) ++at;
    outbox.insert(at, std::make_move_iterator(state->kept.begin()), std::make_move_iterator(state->kept.end()));
    state->kept.clear();
    if (state->multi != nullptr) curl_multi_wakeup(state->multi);
}

void CloudClient::Reset() {
    Stop(std::chrono::milliseconds(0), false);
    std::lock_guard guard(state->lock);
    state->outbox.clear();
    state->kept.clear();
    state->keptFile.clear();
    state->keptInPlay = false;
    state->dropped = 0;
    state->dropLogged = false;
    state->analyticsBackoff.Reset();
    state->analyticsDue = {};
    // A poll's owner may still hold its id after this; calling RemovePoll with it then finds
    // nothing and returns.
    for (auto& [id, poll] : state->polls) poll->removed = true;
    state->polls.clear();
}

std::optional<std::string> CloudClient::State::KeptText() {
    if (kept.empty() && outbox.empty()) return std::nullopt;
    OrderedJson batches = OrderedJson::array();
    for (const std::deque<Batch>* list : {&kept, &outbox}) {
        // A batch on its way is written as well, because its answer may not come before the game
        // ends. If it does arrive and the batch is sent again later, it goes under the same id.
        for (const Batch& b : *list) {
            if (b.events.empty()) continue;
            batches.push_back({{"batch", b.id}, {"device", b.device}, {"events", b.events}});
        }
    }
    // Sealed, so what is on the device is exactly what goes under each id.
    for (Batch& b : outbox) b.sealed = true;
    if (batches.empty()) return std::nullopt;
    return DumpCompact(OrderedJson{{"batches", std::move(batches)}});
}

void CloudClient::State::WriteKept() {
    // Held from taking the text to finishing the file, so two writers cannot leave the older text
    // on the device. The State lock covers only the copying, so queueing events does not wait for
    // the disk.
    std::lock_guard writer(writing);
    std::optional<std::string> text;
    std::filesystem::path file;
    {
        std::lock_guard guard(lock);
        file = keptFile;
        text = KeptText();
    }
    if (file.empty()) return;
    // No event waits, so the file goes too; otherwise the next launch would read back batches
    // already delivered.
    if (!text) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!SafePath::WriteFileAtomic(file, *text, true))
        Log::Warning("Cloud analytics: the waiting events could not be kept on the device at " + file.string());
}

// Reads the file without the lock and takes it only to merge. What was read goes into kept and is
// not sent until ReleaseKept moves it to the outbox. A file that is not the expected JSON is moved
// aside, while a single malformed batch is just skipped.
void CloudClient::State::ReadKept() {
    const std::filesystem::path file = Application::PersistentDataPath() / kKeptAnalyticsFile;
    std::deque<Batch> read;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<OrderedJson> json = in.bad() ? std::nullopt : ParseOrderedJson(text.str());
        const OrderedJson* batches = json && json->is_object() && json->contains("batches") ? &(*json)["batches"] : nullptr;
        if (batches == nullptr || !batches->is_array()) {
            std::string error;
            const auto aside = SafePath::MoveAside(file, error);
            Log::Warning("Cloud analytics: the events kept on the device could not be read; the file was moved to " +
                         (aside ? aside->string() : "nowhere (" + error + ")"));
        } else {
            for (const OrderedJson& b : *batches) {
                if (!b.is_object() || !b.contains("batch") || !b["batch"].is_string() || !b.contains("events") ||
                    !b["events"].is_array() || b["events"].empty())
                    continue;
                // Read back as sealed, because its id may already have reached the backend with
                // just these events.
                Batch batch{b["batch"].get<std::string>(), b.contains("device") && b["device"].is_string() ? b["device"].get<std::string>() : "",
                            {}, true, false};
                for (const OrderedJson& e : b["events"]) batch.events.push_back(e);
                read.push_back(std::move(batch));
            }
        }
    }
    std::lock_guard guard(lock);
    keptFile = file;
    keptInPlay = keptInPlay || !read.empty();
    // A batch still held from before this connection is not read twice.
    for (Batch& b : read) {
        const auto same = [&](const Batch& other) { return other.id == b.id; };
        if (std::none_of(outbox.begin(), outbox.end(), same) && std::none_of(kept.begin(), kept.end(), same))
            kept.push_back(std::move(b));
    }
    // Kept events count towards the limit as well, so a full file and a full outbox together are
    // cut back here.
    DropOldest();
}

std::unique_ptr<Transfer> CloudClient::State::Make(Transfer::Kind kind, const std::string& url,
                                                   const std::string& method, std::string body) {
    auto t = std::make_unique<Transfer>();
    t->kind = kind;
    t->easy = curl_easy_init();
    // A null result means no handle could be had; the callers then start nothing.
    if (t->easy == nullptr) return nullptr;
    t->requestBody = std::move(body);
    ConfigureTransfer(t->easy, url, t->errorBuffer);
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, &t->responseBody);
    if (method != "GET") {
        curl_easy_setopt(t->easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->requestBody.size()));
        // libcurl keeps this pointer and does not copy the body, so it has to point into the
        // Transfer's own string and not at the argument. The size is given separately, so an empty
        // body or one with zero bytes is sent as it is.
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
        curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
    return t;
}

// Removes single events, not whole batches: when 3 too many wait, the first 3 of the oldest batch
// go and the rest of it stays. Batches kept from an earlier run are older and are used up first.
void CloudClient::State::DropOldest() {
    size_t waiting = CountEvents(kept);
    for (const Batch& b : outbox)
        if (!b.onItsWay) waiting += b.events.size();
    while (waiting > kMaxWaitingAnalytics) {
        std::deque<Batch>& from = !kept.empty() ? kept : outbox;
        auto oldest = from.begin();
        // The batch on its way is neither counted nor cut, since its content has already been sent
        // under its id.
        if (oldest != from.end() && oldest->onItsWay) ++oldest;
        if (oldest == from.end()) break;
        if (!oldest->events.empty()) {
            oldest->events.erase(oldest->events.begin());
            --waiting;
            ++dropped;
            if (!dropLogged) {
                dropLogged = true;
                Log::Warning("Cloud analytics: " + std::to_string(kMaxWaitingAnalytics) +
                             " events wait for the backend; the oldest are dropped from now on");
            }
        }
        // An emptied batch is taken out, so no batch without events is sent and the next round
        // finds the next oldest at the front.
        if (oldest->events.empty()) from.erase(oldest);
    }
}

// Logs only a change of state: ten failures in a row give one warning, and the first answer after
// them gives one notice. Any HTTP status counts as an answer, an error status too.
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

void CloudClient::State::FinishAnalytics(const Transfer& t, const WireAnswer& answer) {
    std::lock_guard guard(lock);
    analyticsBusy = false;
    // Looked up by id, because events queued since the batch was sent may have invalidated an
    // iterator into the outbox.
    const auto batch = std::find_if(outbox.begin(), outbox.end(), [&](const Batch& b) { return b.id == t.batchId; });
    if (batch != outbox.end()) batch->onItsWay = false;
    const Clock::time_point now = Clock::now();
    if (answer.Ok()) {
        if (batch != outbox.end()) outbox.erase(batch);
        analyticsBackoff.Reset();
        analyticsDue = now;
        // Told once, with the total, after the first delivery that follows the losses; clearing
        // both values lets a later outage warn afresh.
        if (dropped > 0) {
            Log::Warning("Cloud analytics: " + std::to_string(dropped) +
                         " events were dropped while the backend was out of reach");
            dropped = 0;
            dropLogged = false;
        }
        return;
    }
    if (!WorthAnotherTry(answer)) {
        // The backend read the batch and will never take it: trying again would hold every later event.
        if (batch != outbox.end()) {
            Log::Warning("Cloud analytics: the backend refused " + std::to_string(batch->events.size()) +
                         " events (" + answer.error + "); they are not sent again");
            outbox.erase(batch);
        }
        analyticsDue = now;
        return;
    }
    // The same batch, under the same id, after a pause; the backend takes an id once.
    analyticsDue = now + analyticsBackoff.Next();
    // During a stop one failure is enough: Run sees this flag and ends without using up the rest
    // of the flush time.
    if (stopping) flushGaveUp = true;
    // The failed batch counts as waiting again, which can push the total over the limit.
    DropOldest();
}

void CloudClient::State::Finish(Transfer& t, const WireAnswer& answer) {
    Reached(answer);
    switch (t.kind) {
        case Transfer::Kind::Call: {
            bool again = false;
            {
                std::lock_guard guard(lock);
                CallLane& lane = lanes[t.lane];
                lane.busy = false;
                // Only a call that got no answer at all goes back, and to the front, so that it
                // keeps its place before later calls. During a stop it is not put back, and its
                // caller hears of the failure.
                if (t.call.retry == CallRetry::UntilReached && !answer.reached && !stopping) {
                    lane.due = Clock::now() + lane.backoff.Next();
                    lane.waiting.push_front(std::move(t.call));
                    again = true;
                } else {
                    if (answer.reached) lane.backoff.Reset();
                    lane.due = Clock::now();
                }
            }
            // Called after the lock is released, because a callback may itself make a Call, which
            // takes the same lock. A call put back was moved from here and must not be answered
            // yet.
            if (!again && t.call.done) t.call.done(answer);
            break;
        }
        case Transfer::Kind::Analytics:
            FinishAnalytics(t, answer);
            break;
        case Transfer::Kind::Poll: {
            // The owner's function runs without the lock and decides whether the answer was good.
            // A removed poll is not reported to its owner.
            const bool good = !t.poll->removed && t.poll->done(answer);
            std::lock_guard guard(lock);
            t.poll->inFlight = false;
            const Clock::time_point now = Clock::now();
            if (good) {
                t.poll->backoff.Reset();
                // Measured from the start of the poll. With a least pause of 1 s, a poll answered
                // after 0.2 s waits another 0.8 s, while one the backend held for 20 s goes out
                // again at once.
                t.poll->due = std::max(now, t.poll->started + kLeastPollPause);
            } else {
                t.poll->due = now + t.poll->backoff.Next();
            }
            break;
        }
    }
}

// The worker's loop: choose what is due under the lock, start it, let libcurl work, finish what
// has ended, then sleep until something is due or a wake-up comes. It returns only after a stop
// was asked for.
void CloudClient::State::Run() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<std::shared_ptr<Poll>> duePolls;
        std::string base;
        bool ending = false;
        // The longest sleep of one round; due times below shorten it, and curl_multi_wakeup ends
        // it early when work is queued.
        int waitMs = 100;
        {
            std::lock_guard guard(lock);
            base = baseUrl;
            ending = stopping;
            const Clock::time_point now = Clock::now();
            if (stopping) {
                const bool callsDone = !lanes[0].busy && !lanes[1].busy;
                const bool analyticsDone = flushGaveUp || (outbox.empty() && !analyticsBusy);
                // With a flush time of 0 this ends at once, even with transfers running. With 500
                // ms the loop goes on until the calls on their way and the analytics are done, the
                // flush has given up or the time is over.
                if ((callsDone && analyticsDone) || now >= flushUntil) break;
            }
            for (size_t l = 0; l < lanes.size(); ++l) {
                CallLane& lane = lanes[l];
                if (stopping || lane.busy || lane.waiting.empty()) continue;
                if (lane.due > now) {
                    waitMs = std::min(waitMs, MillisecondsUntil(lane.due, now));
                    continue;
                }
                PendingCall call = std::move(lane.waiting.front());
                lane.waiting.pop_front();
                // The body is copied and not moved into the transfer, because Finish may put the
                // call back and the next try needs it again.
                if (auto t = Make(Transfer::Kind::Call, base + call.target, call.method, call.body)) {
                    t->call = std::move(call);
                    t->lane = l;
                    lane.busy = true;
                    starting.push_back(std::move(t));
                }
            }
            // Also runs during a stop, which is how waiting events get their last chance. One
            // batch at a time goes out, so events queued meanwhile gather in the next one.
            if (!analyticsBusy && !flushGaveUp && !outbox.empty()) {
                if (analyticsDue > now) {
                    waitMs = std::min(waitMs, MillisecondsUntil(analyticsDue, now));
                } else {
                    Batch& batch = outbox.front();
                    // Sealed before the body is built: from now on the id stands for exactly these
                    // events, and a retry must not carry more.
                    batch.sealed = true;
                    const OrderedJson body = {{"batch", batch.id}, {"events", batch.events}};
                    const std::string url = base + cloudwire::kAnalyticsEvents + DeviceQuery(batch.device);
                    if (auto t = Make(Transfer::Kind::Analytics, url, "POST", DumpCompact(body))) {
                        t->batchId = batch.id;
                        batch.onItsWay = true;
                        analyticsBusy = true;
                        starting.push_back(std::move(t));
                    }
                }
            }
            for (auto& [id, poll] : polls) {
                if (stopping || poll->inFlight) continue;
                if (poll->due > now) {
                    waitMs = std::min(waitMs, MillisecondsUntil(poll->due, now));
                    continue;
                }
                // Marked under the lock, before the path is asked for, so the next pass does not
                // start the same poll twice.
                poll->inFlight = true;
                poll->started = now;
                duePolls.push_back(poll);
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
            // Only this thread adds, removes or drives handles. The other threads use nothing but
            // curl_multi_wakeup, which libcurl allows from any thread.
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
            // Handle and result are copied out first, since libcurl's message is no longer valid
            // once the handle is removed from the multi handle.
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
                // Reached means that HTTP worked, not that the request succeeded: a 503 gives
                // reached true, status 503 and the error "HTTP 503", while a refused connection
                // gives reached false and libcurl's own text.
                answer.reached = true;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
                answer.body = std::move(t->responseBody);
                if (answer.status >= 400) answer.error = "HTTP " + std::to_string(answer.status);
            }
            Finish(*t, answer);
            finished = true;
        }
        // After an answer the next waiting request of its lane starts at once.
        if (!finished) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    std::lock_guard guard(lock);
    // Transfers cut off by the stop are detached here, so their handles can be cleaned up before
    // Stop frees the multi handle. Their callbacks are not called.
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        // A batch cut off by the stop stays, under its id, for the next connection.
        if (t->kind == Transfer::Kind::Analytics)
            for (Batch& b : outbox)
                if (b.id == t->batchId) b.onItsWay = false;
    }
    analyticsBusy = false;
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

// The work is posted before the count goes up, so whoever WaitForPost wakes finds it already
// handed over.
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
    // Only posts made after this point count: with 7 seen on entry, the wait ends at 8 or when the
    // time is up. Comparing counts also keeps a spurious wake-up from ending it early.
    const uint64_t seen = P().count;
    P().posted.wait_for(guard, most, [&] { return P().count != seen; });
}

// Builds the query that names the device, with further pairs in the order given: device "d1" and
// the pair "since", "5" give "?device=d1&since=5". Keys and values are both escaped, so an "&"
// inside one cannot start a new pair.
std::string DeviceQuery(const std::string& device, const std::vector<std::pair<std::string, std::string>>& more) {
    std::string query = "?device=" + Http::EscapeQuery(device);
    for (const auto& [key, value] : more) query += "&" + Http::EscapeQuery(key) + "=" + Http::EscapeQuery(value);
    return query;
}

}  // namespace eng::detail
