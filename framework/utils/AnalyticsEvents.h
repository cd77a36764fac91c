#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NumberText.h"

namespace bm {

// One value of an analytics event, kept as the text it is sent as: a bool as "True" or "False",
// numbers in invariant digits.
class AnalyticsValue {
public:
    AnalyticsValue(std::string text) : text(std::move(text)) {}
    AnalyticsValue(const char* text) : text(text) {}
    AnalyticsValue(std::string_view text) : text(text) {}
    AnalyticsValue(bool value) : text(value ? "True" : "False") {}
    AnalyticsValue(int value) : text(std::to_string(value)) {}
    AnalyticsValue(int64_t value) : text(std::to_string(value)) {}
    AnalyticsValue(double value) : text(eng::NumberText::FormatDouble(value)) {}

    const std::string& Text() const { return text; }

private:
    std::string text;
};

// An event's data: entries in the order they were added, which is the order they are sent.
using AnalyticsData = std::vector<std::pair<std::string, AnalyticsValue>>;

// The way the game's events reach the analytics front of the online services, which sits above
// every subsystem that sends them: the front registers itself when it starts. Events sent while no
// front is registered are dropped with a warning. Main thread.
class AnalyticsEvents {
public:
    class Sender {
    public:
        virtual ~Sender() = default;
        virtual void SendEvent(std::string_view eventName) = 0;
        virtual void SendEvent(std::string_view eventName, const AnalyticsData& data) = 0;
    };

    static void Register(std::shared_ptr<Sender> sender);   // nullptr unregisters
    static void SendEvent(std::string_view eventName);
    static void SendEvent(std::string_view eventName, const AnalyticsData& data);
};

// The same for the attribution service's named events, which the attribution start-up registers
// once it knows the service's key.
class AttributionEvents {
public:
    class Client {
    public:
        virtual ~Client() = default;
        virtual void SendEvent(std::string_view eventName) = 0;
    };

    static void Register(std::shared_ptr<Client> client);   // nullptr unregisters
    static void SendEvent(std::string_view eventName);
};

}  // namespace bm
