#include "framework/save/TimeObject.h"

#include <nlohmann/json.hpp>

namespace bm {

eng::TimeSpan TimeObject::TimeSpan() const {
    switch (type) {
        case TimeObjectType::Miliseconds: return eng::TimeSpan::FromMilliseconds(value);
        case TimeObjectType::Seconds: return eng::TimeSpan::FromSeconds(value);
        case TimeObjectType::Minutes: return eng::TimeSpan::FromMinutes(value);
        case TimeObjectType::Hours: return eng::TimeSpan::FromHours(value);
        case TimeObjectType::Days: return eng::TimeSpan::FromDays(value);
    }
    return eng::TimeSpan::Zero();
}

void to_json(nlohmann::json& json, const TimeObject& time) {
    json = nlohmann::json{{"value", time.value}, {"type", static_cast<int32_t>(time.type)}};
}

void from_json(const nlohmann::json& json, TimeObject& time) {
    if (const auto it = json.find("value"); it != json.end() && !it->is_null()) it->get_to(time.value);
    if (const auto it = json.find("type"); it != json.end() && !it->is_null())
        time.type = static_cast<TimeObjectType>(it->get<int32_t>());
}

}  // namespace bm
