#pragma once
#include <cstdint>
#include <vector>

#include "narrative/engine/NActivityInventoryItem.h"
#include "narrative/engine/NActivitySMVariable.h"
#include "narrative/engine/NDateModifier.h"
#include "narrative/engine/NDateRange.h"
#include "narrative/engine/NTimeInterval.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/AssetRef.h"

namespace bm {

class NActivityData;

// The availability rules of one narrative activity: a calendar rule, blocks of the day, an appear
// window the story opens and closes, inventory conditions and saved-variable conditions. Designer
// data, never changed at run time; the appear dates live in their own store.
class NActivityExclusions {
public:
    enum class AvailabilityMode : int32_t { Always = 0, WaitForAppearDateSet = 1 };

    explicit NActivityExclusions(NActivityData* activity = nullptr) : activityData(activity) {}
    virtual ~NActivityExclusions() = default;
    NActivityExclusions(const NActivityExclusions&) = default;
    NActivityExclusions& operator=(const NActivityExclusions&) = default;

    NActivityData* activityData = nullptr;   // the activity the rules belong to
    bool prioritizeWhenDateModifierIsInRange = false;
    NDateModifierReferenceMode dateModifierMode = NDateModifierReferenceMode::Instance;
    eng::AssetRef<NDateModifierPreset> dateModifierPreset;
    NDateModifier dateModifier;
    NTimeInterval timeInterval;
    AvailabilityMode availabilityMode = AvailabilityMode::Always;
    std::vector<NActivitySMVariable> requiredSMVariables;
    std::vector<NActivitySMVariable> optionalSMVariables;
    std::vector<NActivityConsumableInventoryItem> consumableItems;
    std::vector<NActivityInventoryItem> excludedItems;
    std::vector<NActivityRequiredInventoryItem> requiredItems;

    // Whether the activity may be shown now, by the game time. In order, the first failing step
    // decides: forced (then nothing else counts), calendar rule, waiting for an appear date, the
    // appear window and the blocks of the day, inventory, saved variables.
    virtual bool IsUnlocked() const;
    bool IsUnlockedByForce() const;
    bool IsUnlockedBasedOnItems() const;
    bool IsUnlockedBasedOnSaveManagerVariables() const;
    bool IsUnlockedByOptionalVariables() const;

    bool AppearDateSet() const;
    // The stored window, or the widest one when none is stored.
    NDateRange AppearDateRange() const;
    // Stores a new window and saves.
    void AppearDateRange(const NDateRange& range) const;

    bool HasConsumableItems() const { return !consumableItems.empty(); }
    bool HasItemsExclusions() const { return !consumableItems.empty() || !excludedItems.empty() || !requiredItems.empty(); }

    NActivityData* ActivityData() const { return activityData; }
    bool PrioritizeWhenDateModifierIsInRange() const { return prioritizeWhenDateModifierIsInRange; }
    NDateModifierReferenceMode DateModifierModeType() const { return dateModifierMode; }
    std::shared_ptr<NDateModifierPreset> DateModifierPreset() const { return dateModifierPreset.Get(); }
    const NDateModifier& DateModifier() const { return dateModifier; }
    const NTimeInterval& TimeInterval() const { return timeInterval; }
    const std::vector<NActivitySMVariable>& RequiredSMVariables() const { return requiredSMVariables; }
    const std::vector<NActivitySMVariable>& OptionalSMVariables() const { return optionalSMVariables; }
    const std::vector<NActivityConsumableInventoryItem>& ConsumableItems() const { return consumableItems; }
    const std::vector<NActivityInventoryItem>& ExcludedItems() const { return excludedItems; }
    const std::vector<NActivityRequiredInventoryItem>& RequiredItems() const { return requiredItems; }

    // The calendar step alone: the rule of the mode in use, at `time`; false, logged, in `Preset`
    // mode without a preset.
    bool DateModifierInRange(const eng::DateTime& time) const;
};

// The designer values; `activityData` is set by the record that holds the rules.
#define BM_ACTIVITY_EXCLUSIONS_FIELDS                                                                        \
    prioritizeWhenDateModifierIsInRange, dateModifierMode, dateModifierPreset, dateModifier, timeInterval, \
        availabilityMode, requiredSMVariables, optionalSMVariables, consumableItems, excludedItems, requiredItems
ENG_RECORD(NActivityExclusions, BM_ACTIVITY_EXCLUSIONS_FIELDS);

}  // namespace bm
