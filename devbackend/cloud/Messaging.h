#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "devbackend/RouteGroup.h"

namespace devbackend {

class AdminCredential;

// Push messaging: a token per device, topics, the permission to notify, and the pushes waiting in
// each device's inbox until its client collects them. Pushes are sent by the tests, or by anyone
// through the send route.
class Messaging : public RouteGroup {
public:
    // The query member with which a device shows its token to register again, ask for its token and
    // read its inbox; the game's client sends the same.
    static constexpr const char* TokenParameter = "token";
    void Mount(LoopbackServer& server) override;
    void Stopping() override;
    std::vector<std::string> Report() const override;
    // The send route answers 401 to anyone without it; without one set it answers nobody.
    void UseAdmin(const AdminCredential& credential) { admin = &credential; }

    // The message in the wire form: {"notification": {...}, "from", "link", "data": {...}}.
    // Returns the number of devices it went to.
    int PushToToken(const std::string& token, const nlohmann::ordered_json& message);
    int PushToTopic(const std::string& topic, const nlohmann::ordered_json& message);

    std::optional<std::string> TokenOf(const std::string& device) const;
    std::set<std::string> Topics(const std::string& device) const;
    int Registrations(const std::string& device) const;    // registrations the client made by itself
    int TokenRequests(const std::string& device) const;    // explicit token requests
    int PermissionRequests(const std::string& device) const;
    void SetPermissionGranted(bool granted);
    // Waits up to `most` until no inbox poll is open, so that a push made next is only collected by a
    // client that asks after it; false when one still is.
    bool WaitUntilNoInboxPoll(std::chrono::milliseconds most) const;

private:
    struct Device {
        std::string token;
        std::set<std::string> topics;
        std::deque<nlohmann::ordered_json> inbox;
        int registrations = 0;
        int tokenRequests = 0;
        int permissionRequests = 0;
    };
    const std::string& TokenFor(Device& device);   // under the lock
    // Whether the request shows the device's token ("token" of the query), or the device has none yet.
    static bool Owns(const Device& device, const httplib::Request& request);
    const Device* Find(const std::string& device) const;

    const AdminCredential* admin = nullptr;
    mutable std::mutex lock;
    mutable std::condition_variable arrived;   // a push, a stop or a poll that ended
    std::map<std::string, Device> devices;
    bool granted = true;
    bool stopping = false;
    int pushes = 0;
    int openInboxPolls = 0;
};

}  // namespace devbackend
