#pragma once
#include <deque>
#include <functional>
#include <set>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/RouteGroup.h"

namespace devbackend {

// The analytics intake: every event that reached the backend, in arrival order, and each device's
// user settings with the history of its property writes. A batch that names itself ("batch") is
// taken once per device: the same id again is acknowledged and not counted; a batch without an id
// is taken each time, as it always was.
class Analytics : public RouteGroup {
public:
    struct Event {
        std::string device;
        std::string name;
        nlohmann::ordered_json parameters;   // [{"name", "value"}...], as sent

        // The parameter's value as text (numbers in their JSON form); nothing when absent.
        std::optional<std::string> Parameter(const std::string& parameterName) const;
        std::vector<std::string> ParameterNames() const;
    };
    struct PropertyWrite {
        std::string device;
        std::string name;
        std::string value;
    };
    struct User {
        std::optional<std::string> userId;
        std::optional<bool> collectionEnabled;
        std::optional<int64_t> sessionTimeoutSeconds;
        std::map<std::string, std::string> properties;
    };

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    std::vector<Event> Events() const;
    std::vector<std::string> EventNames() const;
    std::vector<PropertyWrite> PropertyWrites() const;
    // Batches that came again under an id already taken, and were acknowledged without counting.
    int RepeatedBatches() const;
    static constexpr size_t kRememberedBatches = 100000;
    User UserOf(const std::string& device) const;
    // Called on the serving thread for each event as it arrives (the program prints them).
    void OnEvent(std::function<void(const Event&)> listener);

private:
    mutable std::mutex lock;
    std::vector<Event> events;
    std::vector<PropertyWrite> writes;
    std::map<std::string, User> users;
    std::set<std::string> takenBatches;   // "device\nid"
    std::deque<std::string> takenOrder;   // oldest first, so the memory of ids stays bounded
    int repeatedBatches = 0;
    std::function<void(const Event&)> listener;
};

// "OnOpenApp {timeStamp=..., Level=0, userID=}".
std::string Describe(const Analytics::Event& event);

}  // namespace devbackend
