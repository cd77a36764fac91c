/*
 * Picks the time span factory that matches the unit, so 1.5 with Minutes gives 90 seconds.
 */
#include "framework/save/TimeObject.h"

namespace bm {

eng::TimeSpan TimeObject::TimeSpan() const {
    switch (type) {
        case TimeObjectType::Miliseconds: return eng::TimeSpan::FromMilliseconds(value);
        case TimeObjectType::Seconds: return eng::TimeSpan::FromSeconds(value);
        case TimeObjectType::Minutes: return eng::TimeSpan::FromMinutes(value);
        case TimeObjectType::Hours: return eng::TimeSpan::FromHours(value);
        case TimeObjectType::Days: return eng::TimeSpan::FromDays(value);
    }
    // Reached by a unit code outside the enum, which matches no case.
    return eng::TimeSpan::Zero();
}

}  // namespace bm
