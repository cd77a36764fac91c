#include "platform/services/CloudAnalytics.h"

#include <deque>
#include <mutex>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::deque<CloudAnalyticsEvent> events;
    bool collection = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::string AnalyticsParameter::ValueText() const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    return NumberText::FormatDouble(std::get<double>(value));
}

void CloudAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    std::string shown;
    for (const AnalyticsParameter& p : parameters)
        shown += fmt::format("{}{}={}", shown.empty() ? "" : ", ", p.name, p.ValueText());
    {
        std::lock_guard<std::mutex> guard(S().lock);
        S().events.push_back(CloudAnalyticsEvent{std::string(name), std::move(parameters)});
        while (S().events.size() > kMaxRecordedEvents) S().events.pop_front();
    }
    Log::Info(fmt::format("[cloud analytics] {} {{{}}}", name, shown));
}

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().collection = enabled;
}

bool CloudAnalytics::AnalyticsCollectionEnabled() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().collection;
}

std::vector<CloudAnalyticsEvent> CloudAnalytics::LoggedEvents() {
    std::lock_guard<std::mutex> guard(S().lock);
    return {S().events.begin(), S().events.end()};
}

void CloudAnalytics::ClearForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().events.clear();
    S().collection = false;
}

}  // namespace eng
