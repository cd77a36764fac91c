/*
 * Decides whether one narrative activity is available now. IsUnlocked chains the other tests with
 * early returns, so a failed step leaves the later ones unasked. The object holds only the rules
 * and the activity they belong to; the forced list, the appear windows, the clock and the
 * inventory are asked again on each call, so the answer can change while the rules stay the same.
 */
#include "narrative/engine/NActivityExclusions.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "platform/core/Log.h"

namespace bm {

// Forcing is kept by activity id, so rules without an activity cannot be forced.
bool NActivityExclusions::IsUnlockedByForce() const {
    return activityData != nullptr && NActivityExclusionsManager::IsForced(*activityData);
}

bool NActivityExclusions::DateModifierInRange(const eng::DateTime& time) const {
    if (dateModifierMode == NDateModifierReferenceMode::Preset) {
        const std::shared_ptr<NDateModifierPreset> preset = dateModifierPreset.Get();
        if (!preset) {
            const std::string name = activityData != nullptr ? activityData->FullDataName() : std::string();
            eng::Log::Error("The activity " + name +
                            " has Date Modifier Mode set to Preset but there's no preset assigned. Please asign one "
                            "or change the mode to Instance.");
            return false;
        }
        return preset->dateModifier.TimeInRange(time);
    }
    return dateModifier.TimeInRange(time);
}

bool NActivityExclusions::IsUnlocked() const {
    if (IsUnlockedByForce()) return true;
    if (!DateModifierInRange(NTimeManager::CurrentTime())) return false;
    if (availabilityMode == AvailabilityMode::WaitForAppearDateSet && !AppearDateSet()) return false;
    if (activityData != nullptr) {
        const eng::DateTime now = NTimeManager::CurrentTime();
        // Tested in both availability modes, so a stored window also limits an activity whose mode
        // is Always.
        if (!AppearDateRange().Contains(now)) return false;
        if (!timeInterval.TimeInRange(now)) return false;
    } else if (!timeInterval.intervals.empty() && !timeInterval.TimeInRange(NTimeManager::CurrentTime())) {
        return false;
    }
    if (!IsUnlockedBasedOnItems()) return false;
    return IsUnlockedBasedOnSaveManagerVariables();
}

// One failing required item or one unlocked excluded item is enough to refuse. With quantity 3,
// Equals passes at 3, GreaterThan from 4 up and SmallerThan up to 2. An item the inventory
// database lacks has amount 0, so it passes SmallerThan 3 but fails Default.
bool NActivityExclusions::IsUnlockedBasedOnItems() const {
    for (const NActivityRequiredInventoryItem& required : requiredItems) {
        const int32_t amount = required.Amount();
        switch (required.mode) {
            case NActivityRequiredInventoryItem::Mode::Default:
                if (!required.IsUnlocked()) return false;
                break;
            case NActivityRequiredInventoryItem::Mode::Equals:
                if (amount != required.quantity) return false;
                break;
            case NActivityRequiredInventoryItem::Mode::GreaterThan:
                if (amount <= required.quantity) return false;
                break;
            case NActivityRequiredInventoryItem::Mode::SmallerThan:
                if (amount >= required.quantity) return false;
                break;
        }
    }
    return std::none_of(excludedItems.begin(), excludedItems.end(),
                        [](const NActivityInventoryItem& excluded) { return excluded.IsUnlocked(); });
}

bool NActivityExclusions::IsUnlockedBasedOnSaveManagerVariables() const {
    // The optional conditions are evaluated only once all the required ones hold, so a failing
    // required condition also keeps their log lines from appearing.
    return NActivitySMVariable::AllHold(requiredSMVariables) && IsUnlockedByOptionalVariables();
}

bool NActivityExclusions::IsUnlockedByOptionalVariables() const {
    return NActivitySMVariable::NoneOrAnyHolds(optionalSMVariables);
}

bool NActivityExclusions::AppearDateSet() const {
    return activityData != nullptr && NActivitiesAppearDates::IsDateSet(activityData->id);
}

NDateRange NActivityExclusions::AppearDateRange() const {
    return activityData != nullptr ? NActivitiesAppearDates::GetDate(activityData->id) : NDateRange::Default();
}

// Can be const because the window goes to the appear dates' store under the activity's id. Without
// an activity there is no id to store it under, and the call does nothing.
void NActivityExclusions::AppearDateRange(const NDateRange& range) const {
    if (activityData != nullptr) NActivitiesAppearDates::AddDate(activityData->id, range, true);
}

}  // namespace bm
