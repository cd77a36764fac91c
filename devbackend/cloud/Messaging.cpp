/*
 * Gives devices their tokens, records their topics and permission requests, and queues pushes
 * until a long poll collects them. A push, from the send route or from the program, is copied into
 * the inbox of each matching device and then wakes the waiting polls. One lock guards the devices
 * and counters. One condition variable carries pushes, the stop and the end of a poll, so waiters
 * recheck their own condition on waking.
 */
#include "devbackend/cloud/Messaging.h"


#include "devbackend/AdminCredential.h"
#include "devbackend/Secrets.h"
#include "devbackend/cloud/Wire.h"
#include "platform/services/CloudBackendProtocol.h"

namespace devbackend {

namespace {

// A token is the device's credential for its inbox: from the system's cryptographic source.
std::string NewToken() { return "tok-" + secrets::RandomToken(16); }

}  // namespace

// Makes the token on first use and returns the same one afterwards, so registering and asking for
// the token agree whichever comes first.
const std::string& Messaging::TokenFor(Device& device) {
    if (device.token.empty()) device.token = NewToken();
    return device.token;
}

// A device without a token passes whatever the request shows. That lets a first registration
// through, and it is why the inbox route tests for an empty token itself.
bool Messaging::Owns(const Device& device, const httplib::Request& request) {
    if (device.token.empty()) return true;   // nothing given out yet
    return secrets::SameSecret(device.token, request.get_param_value(TokenParameter));
}

// The pointer leads into the map, so it may be used only while the caller holds the lock. An
// unknown device gives null and is not created.
const Messaging::Device* Messaging::Find(const std::string& device) const {
    const auto found = devices.find(device);
    return found == devices.end() ? nullptr : &found->second;
}

void Messaging::Mount(LoopbackServer& server) {
    using eng::cloudwire::kLongPollMilliseconds;
    // A device's token is given once, to whoever registers it first, and after that only to whoever
    // shows it: nobody else learns it, nor reads the device's pushes with it.
    server.Post(eng::cloudwire::kMessagingRegister, [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        Device& device = devices[request.get_param_value("device")];
        if (!Owns(device, request)) return wire::Fail(response, 403, "the device is registered with another token");
        // Counted after the ownership check, so a refused request changes no count. Registering
        // again with the right token counts once more and returns that same token.
        ++device.registrations;
        wire::Answer(response, {{"token", TokenFor(device)}});
    });
    server.Get(eng::cloudwire::kMessagingToken, [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        Device& device = devices[request.get_param_value("device")];
        if (!Owns(device, request)) return wire::Fail(response, 403, "the device is registered with another token");
        ++device.tokenRequests;
        wire::Answer(response, {{"token", TokenFor(device)}});
    });
    server.Post(eng::cloudwire::kMessagingSubscriptions, [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("topic").empty()) return wire::Fail(response, 400, "no topic");
        std::lock_guard guard(lock);
        // Creates the device's entry if needed, so a topic can be joined before registering;
        // pushes to it then wait in the inbox until the device has a token to read them with.
        devices[request.get_param_value("device")].topics.insert(request.get_param_value("topic"));
        wire::Answer(response, nlohmann::ordered_json::object());
    });
    server.Delete(eng::cloudwire::kMessagingSubscriptions, [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        devices[request.get_param_value("device")].topics.erase(request.get_param_value("topic"));
        wire::Answer(response, nlohmann::ordered_json::object());
    });
    server.Post(eng::cloudwire::kMessagingPermission, [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        ++devices[request.get_param_value("device")].permissionRequests;
        wire::Answer(response, {{"granted", granted}});
    });
    server.Get(eng::cloudwire::kMessagingInbox, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.get_param_value("device");
        const auto wait = std::chrono::milliseconds(wire::WaitMilliseconds(request, kLongPollMilliseconds));
        std::unique_lock guard(lock);
        // Uses find so that a refused poll for an unknown device does not add an entry.
        const auto found = devices.find(id);
        if (found == devices.end() || found->second.token.empty() || !Owns(found->second, request))
            return wire::Fail(response, 401, "the inbox is read with the device's own token");
        // Counted under the lock that the wait releases while sleeping, so WaitUntilNoInboxPoll
        // can look at the count while this poll is still open.
        ++openInboxPolls;
        // Ends on a message, a stop or the time limit; in the last two cases the answer may be an
        // empty list. If two polls wait on one device, the first to wake takes the whole inbox and
        // the other goes back to waiting.
        arrived.wait_for(guard, wait, [&] { return stopping || !devices[id].inbox.empty(); });
        nlohmann::ordered_json messages = nlohmann::ordered_json::array();
        for (auto& message : devices[id].inbox) messages.push_back(std::move(message));
        // The loop above moved the contents out but left the elements in place; without this they
        // would be handed out again as emptied messages.
        devices[id].inbox.clear();
        --openInboxPolls;
        guard.unlock();
        // Wakes WaitUntilNoInboxPoll, which sleeps on this same condition variable and would
        // otherwise notice the closed poll only at its time limit.
        arrived.notify_all();
        wire::Answer(response, {{"messages", std::move(messages)}});
    });
    server.Post(eng::cloudwire::kMessagingSend, [this](const httplib::Request& request, httplib::Response& response) {
        if (admin == nullptr || !admin->Allows(request)) return wire::Fail(response, 401, "the admin credential is needed");
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        if (!body->is_object() || !body->contains("message")) return wire::Fail(response, 400, "no message");
        // When both a token and a topic are given as strings, the token decides and the topic is
        // ignored. Matching no device is not an error: the answer is a delivered count of 0.
        int delivered = 0;
        if (body->contains("token") && (*body)["token"].is_string())
            delivered = PushToToken((*body)["token"].get<std::string>(), (*body)["message"]);
        else if (body->contains("topic") && (*body)["topic"].is_string())
            delivered = PushToTopic((*body)["topic"].get<std::string>(), (*body)["message"]);
        else
            return wire::Fail(response, 400, "no token or topic");
        wire::Answer(response, {{"delivered", delivered}});
    });
}

// The result is the condition as it stands when the wait ends, so a poll that closes right at the
// limit still counts as closed.
bool Messaging::WaitUntilNoInboxPoll(std::chrono::milliseconds most) const {
    std::unique_lock guard(lock);
    return arrived.wait_for(guard, most, [&] { return openInboxPolls == 0; });
}

void Messaging::Stopping() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    arrived.notify_all();
}

// Devices are keyed by id, so the token is searched for among all of them. An empty token matches
// nothing; otherwise it would reach the devices that have none yet.
int Messaging::PushToToken(const std::string& token, const nlohmann::ordered_json& message) {
    int delivered = 0;
    {
        std::lock_guard guard(lock);
        for (auto& [id, device] : devices)
            if (!token.empty() && device.token == token) {
                device.inbox.push_back(message);
                ++delivered;
            }
        pushes += delivered;
    }
    // Wakes all waiters, since polls of different devices share the condition variable and waking
    // a single one could pick a poll this push is not for.
    arrived.notify_all();
    return delivered;
}

// Chooses devices by topic alone, whether or not they have a token.
int Messaging::PushToTopic(const std::string& topic, const nlohmann::ordered_json& message) {
    int delivered = 0;
    {
        std::lock_guard guard(lock);
        for (auto& [id, device] : devices)
            if (device.topics.count(topic) > 0) {
                device.inbox.push_back(message);
                ++delivered;
            }
        // The total counts deliveries rather than calls: one push to a topic with three
        // subscribers adds 3, and one without subscribers adds 0.
        pushes += delivered;
    }
    arrived.notify_all();
    return delivered;
}

std::optional<std::string> Messaging::TokenOf(const std::string& device) const {
    std::lock_guard guard(lock);
    const Device* found = Find(device);
    // An entry can exist without a token, for instance after only a subscription, and is reported
    // like an unknown device.
    if (found == nullptr || found->token.empty()) return std::nullopt;
    return found->token;
}

std::set<std::string> Messaging::Topics(const std::string& device) const {
    std::lock_guard guard(lock);
    const Device* found = Find(device);
    return found != nullptr ? found->topics : std::set<std::string>{};
}

int Messaging::Registrations(const std::string& device) const {
    std::lock_guard guard(lock);
    const Device* found = Find(device);
    return found != nullptr ? found->registrations : 0;
}

int Messaging::TokenRequests(const std::string& device) const {
    std::lock_guard guard(lock);
    const Device* found = Find(device);
    return found != nullptr ? found->tokenRequests : 0;
}

int Messaging::PermissionRequests(const std::string& device) const {
    std::lock_guard guard(lock);
    const Device* found = Find(device);
    return found != nullptr ? found->permissionRequests : 0;
}

// One setting for all devices; it shapes later permission answers and leaves the request counts
// alone.
void Messaging::SetPermissionGranted(bool value) {
    std::lock_guard guard(lock);
    granted = value;
}

std::vector<std::string> Messaging::Report() const {
    std::lock_guard guard(lock);
    // Counts only devices holding a token, so the figure can be lower than the number of entries.
    int registered = 0;
    for (const auto& [id, device] : devices)
        if (!device.token.empty()) ++registered;
    return {"messaging: " + std::to_string(registered) + " device(s) with a token, " + std::to_string(pushes) +
            " push(es) delivered"};
}

}  // namespace devbackend
