/*
 * Takes in posted batches of events and per-device user settings, and lets the program read back
 * what arrived. A batch is checked and parsed before the lock is taken, stored under it, and
 * announced to the listener once it is released. The accessors return copies made under the same
 * lock, so a caller holds no reference into data that a serving thread may be changing.
 */
#include "devbackend/cloud/Analytics.h"

#include "devbackend/cloud/Wire.h"
#include "platform/services/CloudBackendProtocol.h"

namespace devbackend {

namespace {

// A string comes back bare while other JSON is dumped, so "abc" gives abc without quotes, 3 gives
// 3 and null gives the text null.
std::string TextOf(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

// The first entry that has both the name and a value wins; an entry with the name but no value is
// passed over, and the search goes on.
std::optional<std::string> Analytics::Event::Parameter(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.is_object() && p.value("name", "") == parameterName && p.contains("value")) return TextOf(p["value"]);
    return std::nullopt;
}

// An object without a name contributes an empty string, and repeated names stay repeated.
std::vector<std::string> Analytics::Event::ParameterNames() const {
    std::vector<std::string> names;
    for (const auto& p : parameters)
        if (p.is_object()) names.push_back(p.value("name", ""));
    return names;
}

// An entry without a value is shown with nothing after the equals sign, so it looks the same as
// one whose value is an empty string.
std::string Describe(const Analytics::Event& event) {
    std::string shown;
    for (const auto& p : event.parameters) {
        if (!p.is_object()) continue;
        if (!shown.empty()) shown += ", ";
        shown += p.value("name", "") + "=" + (p.contains("value") ? TextOf(p["value"]) : "");
    }
    return event.name + " {" + shown + "}";
}

void Analytics::Mount(LoopbackServer& server) {
    server.Post(eng::cloudwire::kAnalyticsEvents, [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        if (!body->is_object() || !body->contains("events") || !(*body)["events"].is_array())
            return wire::Fail(response, 400, "no events");
        // A batch sent again under its id (its first answer came too late for the device) is taken once.
        std::string batch;
        if (const auto id = body->find("batch"); id != body->end()) {
            if (!id->is_string() || id->get<std::string>().empty()) return wire::Fail(response, 400, "a batch id is a text");
            // The device is part of the key, so id 7 from two devices makes two different batches.
            // An absent id leaves the key empty, which turns the repeat check off below.
            batch = request.get_param_value("device") + "\n" + id->get<std::string>();
        }
        std::vector<Event> arrived;
        for (const auto& e : (*body)["events"]) {
            // A malformed event is dropped by itself; the rest of its batch is still taken and the
            // request still succeeds.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
            arrived.push_back(Event{request.get_param_value("device"), e["name"].get<std::string>(),
                                    e.contains("parameters") ? e["parameters"] : nlohmann::ordered_json::array()});
        }
        // The listener is copied under the lock and called outside it. The mutex is not recursive,
        // so a listener that calls back into Events or UserOf would deadlock if it ran with the
        // lock held.
        std::function<void(const Event&)> tell;
        {
            std::lock_guard guard(lock);
            if (!batch.empty()) {
                // The insert is both the test and the record, under one lock, so two copies of a
                // batch arriving together cannot both pass. The repeat gets the same empty answer
                // as the first.
                if (!takenBatches.insert(batch).second) {
                    ++repeatedBatches;
                    return wire::Answer(response, nlohmann::ordered_json::object());
                }
                takenOrder.push_back(batch);
                // The set and the queue hold the same keys and must shrink together. With 100000
                // ids remembered, one more pushes out the oldest, and a batch resent under that
                // forgotten id would be counted again.
                while (takenOrder.size() > kRememberedBatches) {
                    takenBatches.erase(takenOrder.front());
                    takenOrder.pop_front();
                }
            }
            // Copied rather than moved, because the listener loop below still reads these events.
            events.insert(events.end(), arrived.begin(), arrived.end());
            tell = listener;
        }
        if (tell)
            for (const Event& e : arrived) tell(e);
        wire::Answer(response, nlohmann::ordered_json::object());
    });
    server.Post(eng::cloudwire::kAnalyticsUser, [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        if (!body->is_object()) return wire::Fail(response, 400, "not an object");
        const std::string device = request.get_param_value("device");
        std::lock_guard guard(lock);
        // The first request from a device creates its entry. Each setting is applied only when
        // present with the expected type, so a partial update leaves the others as they were.
        User& user = users[device];
        if (const auto id = body->find("userId"); id != body->end() && id->is_string()) user.userId = id->get<std::string>();
        if (const auto c = body->find("collectionEnabled"); c != body->end() && c->is_boolean())
            user.collectionEnabled = c->get<bool>();
        if (const auto t = body->find("sessionTimeoutSeconds"); t != body->end() && t->is_number_integer())
            user.sessionTimeoutSeconds = t->get<int64_t>();
        if (const auto p = body->find("properties"); p != body->end() && p->is_object()) {
            for (const auto& [name, value] : p->items()) {
                // The map keeps the latest value while the history gains an entry per write:
                // setting level to 1 and then 2 leaves one property and two writes.
                user.properties[name] = TextOf(value);
                writes.push_back(PropertyWrite{device, name, TextOf(value)});
            }
        }
        wire::Answer(response, nlohmann::ordered_json::object());
    });
}

std::vector<Analytics::Event> Analytics::Events() const {
    std::lock_guard guard(lock);
    return events;
}

int Analytics::RepeatedBatches() const {
    std::lock_guard guard(lock);
    return repeatedBatches;
}

std::vector<std::string> Analytics::EventNames() const {
    std::lock_guard guard(lock);
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
}

std::vector<Analytics::PropertyWrite> Analytics::PropertyWrites() const {
    std::lock_guard guard(lock);
    return writes;
}

// Looks up without inserting, so asking about an unknown device gives default settings and leaves
// no entry behind.
Analytics::User Analytics::UserOf(const std::string& device) const {
    std::lock_guard guard(lock);
    const auto found = users.find(device);
    return found != users.end() ? found->second : User{};
}

// Replaces the earlier listener. A request that has already copied the old one may still call it
// after this returns.
void Analytics::OnEvent(std::function<void(const Event&)> newListener) {
    std::lock_guard guard(lock);
    listener = std::move(newListener);
}

std::vector<std::string> Analytics::Report() const {
    std::lock_guard guard(lock);
    std::vector<std::string> lines;
    lines.push_back("analytics: " + std::to_string(events.size()) + " event(s)");
    for (size_t i = 0; i < events.size(); ++i) lines.push_back("  " + std::to_string(i + 1) + ". " + Describe(events[i]));
    return lines;
}

}  // namespace devbackend
