/*
 * Turns each watch into a long poll on the shared client and hands what changes to the watch's
 * handler on the main thread. The poll asks for anything that differs from the last version seen,
 * the answer is checked and its version stored, and only then is a report posted. The closures
 * carry just the watch's id and look it up again under the lock, so work that arrives after
 * Unwatch finds no entry and ends quietly. The lock is never held while the client or a handler is
 * called.
 */
#include "platform/services/CloudDatabase.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"

namespace eng {

using detail::CloudClient;
using detail::WireAnswer;

namespace {

struct WatchEntry {
    std::string path;
    CloudDatabase::ChangeHandler handler;
    // Sent as "after", -1 is answered at once, which gives the first report.
    int64_t version = -1;   // none seen yet
    bool failing = false;   // a failure was reported and no good answer came since
    int poll = 0;
};

struct State {
    std::mutex lock;
    std::map<int, WatchEntry> watches;
    int nextId = 1;
};

State& S() {
    static State state;
    return state;
}

// Each segment escaped, the slashes kept.
std::string EscapePath(const std::string& path) {
    std::string out;
    size_t start = 0;
    // "<=" lets an empty last segment through: for "a/" start reaches 2, the size, and one more
    // round ends the loop with the slash kept.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        out += Http::EscapeQuery(std::string_view(path).substr(start, end - start));
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

void Report(int id, DatabaseChange change) {
    detail::PostToMain([id, change = std::move(change)] {
        CloudDatabase::ChangeHandler handler;
        {
            std::lock_guard guard(S().lock);
            const auto found = S().watches.find(id);
            if (found == S().watches.end()) return;   // unwatched meanwhile
            // Copied so that it runs without the lock: a handler may then call Watch or Unwatch,
            // which take it.
            handler = found->second.handler;
        }
        if (handler) handler(change);
    });
}

void ReportFailureOnce(int id, std::string error) {
    {
        std::lock_guard guard(S().lock);
        const auto found = S().watches.find(id);
        if (found == S().watches.end() || found->second.failing) return;
        found->second.failing = true;
    }
    Report(id, DatabaseChange{std::move(error), std::nullopt});
}

// The result goes back to the client: false makes the poll's lane pause before it asks again.
bool Answered(int id, const WireAnswer& wire) {
    if (!wire.reached) return false;   // the client has said the backend is out of reach
    // Parsed before the status is looked at, since an error answer may carry its own text in
    // "error"; otherwise the client's text, such as "HTTP 503", is reported.
    const std::optional<OrderedJson> json = ParseOrderedJson(wire.body);
    if (!wire.Ok()) {
        std::string error = wire.error;
        if (json && json->is_object() && json->contains("error") && (*json)["error"].is_string())
            error = (*json)["error"].get<std::string>();
        ReportFailureOnce(id, std::move(error));
        return false;
    }
    if (!json || !json->is_object() || !json->contains("version") || !(*json)["version"].is_number_integer()) {
        ReportFailureOnce(id, "the database answer is not readable");
        return false;
    }
    const int64_t version = (*json)["version"].get<int64_t>();
    {
        std::lock_guard guard(S().lock);
        const auto found = S().watches.find(id);
        if (found == S().watches.end()) return true;
        // Cleared ahead of the version test, so an answer with nothing new also ends the failure
        // and the next one is reported again.
        found->second.failing = false;
        // Any difference counts, not only a larger number: after 4, another 4 is silent, while 5
        // or 1 is stored and reported.
        if (found->second.version == version) return true;   // nothing new within the wait
        found->second.version = version;
    }
    DatabaseChange change;
    if (const auto value = json->find("value"); value != json->end() && !value->is_null()) change.value = *value;
    Report(id, std::move(change));
    return true;
}

}  // namespace

int CloudDatabase::Watch(std::string path, ChangeHandler handler) {
    int id = 0;
    {
        std::lock_guard guard(S().lock);
        id = S().nextId++;
        // Entered before the poll exists, so that even its first answer finds the watch.
        S().watches[id] = WatchEntry{path, std::move(handler), -1, false, 0};
    }
    const std::string escaped = cloudwire::kDatabase + EscapePath(path);
    const int poll = CloudClient::Get().AddPoll(
        [id, escaped] {
            int64_t version = -1;
            {
                std::lock_guard guard(S().lock);
                if (const auto found = S().watches.find(id); found != S().watches.end()) version = found->second.version;
            }
            return escaped + "?after=" + std::to_string(version) +
                   "&wait_ms=" + std::to_string(cloudwire::kLongPollMilliseconds);
        },
        [id](const WireAnswer& wire) { return Answered(id, wire); });
    std::lock_guard guard(S().lock);
    if (const auto found = S().watches.find(id); found != S().watches.end()) found->second.poll = poll;
    return id;
}

void CloudDatabase::Unwatch(int id) {
    int poll = 0;
    {
        std::lock_guard guard(S().lock);
        const auto found = S().watches.find(id);
        if (found == S().watches.end()) return;
        poll = found->second.poll;
        S().watches.erase(found);
    }
    // Called after the lock is let go, as the poll's own callbacks take it.
    if (poll != 0) CloudClient::Get().RemovePoll(poll);
}

int CloudDatabase::Watching() {
    std::lock_guard guard(S().lock);
    return static_cast<int>(S().watches.size());
}

void CloudDatabase::ResetForTests() {
    // Ids are gathered first because Unwatch takes the lock and erases from the map. nextId goes
    // on counting, so a report still queued for an old watch can't meet a new one.
    std::vector<int> ids;
    {
        std::lock_guard guard(S().lock);
        for (const auto& [id, watch] : S().watches) ids.push_back(id);
    }
    for (int id : ids) Unwatch(id);
}

}  // namespace eng
