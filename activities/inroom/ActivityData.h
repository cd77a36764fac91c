#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace bm {

class PartnerActivitiesManager;

// The in-room activities that keep a meter.
enum class Activity : int32_t { Eating = 0, Gardening = 1 };

// The meter's saved record.
struct ActivitySaveData {
    std::string version = "1.0";
    std::string endDateTime;   // the save's date-time text; empty when never set

    // The stored end; the earliest date when none is stored (or the text is no date).
    eng::DateTime GetEndDateTime() const;
    void SetEndDateTime(const eng::DateTime& date);
};
ENG_RECORD(ActivitySaveData, version, endDateTime);

// One activity's meter, 0 to 100. It restarts at 0 on every load and rises only by boosts.
class ActivityData {
public:
    static constexpr int32_t MaxValue = 100;

    ActivityData(PersistentVariable<std::string> variable, bm::Activity activity);

    bm::Activity Activity() const { return activity; }
    int32_t Value() const { return value; }
    const std::optional<ActivitySaveData>& SaveData() const { return saveData; }

    void Load(PartnerActivitiesManager& owner);
    // Raises the meter by a positive amount, never past 100.
    void Boost(int32_t amount);
    void SetValue(int32_t v);
    void SetValueBasedOnSecondsRemaining(int32_t seconds);

private:
    void ReadFromSaveManager();
    void SaveEndDateTime();
    void RestartConsumeCoroutine(bool withCooldown);
    static eng::Routine ConsumeEnumerator(bool withCooldown);

    PersistentVariable<std::string> saveManagerVariable;
    std::optional<ActivitySaveData> saveData;
    bm::Activity activity;
    int32_t value = 0;
    eng::Ref<PartnerActivitiesManager> manager;
    eng::RoutineHandle coroutine;
};

// Keeps the feeding and the planting meters and runs their routines.
class PartnerActivitiesManager : public eng::Component {
public:
    // Where a meter's unreadable record is kept aside.
    static constexpr const char* UnreadableKeyPrefix = "PartnerActivity.Unreadable.";

    int32_t secondsPerUnitToConsume = 5;
    int32_t onChangeCooldownSeconds = 60;
    ActivityData eatingActivity{PersistentVariable<std::string>("c28c43fd-2196-475e-837b-846fe9e68fcd", "User", "DELETEEatingActivityData"),
                                bm::Activity::Eating};
    ActivityData gardeningActivity{
        PersistentVariable<std::string>("4315d349-9c29-4d67-9c5b-317be89226b8", "User", "DELETEGardeningActivityData"),
        bm::Activity::Gardening};
    eng::Event<ActivityData&> onActivityBoosted;
    eng::Event<ActivityData&> onActivityConsumed;

    int32_t SecondsPerUnitToConsume() const { return secondsPerUnitToConsume; }
    int32_t OnChangeCooldownSeconds() const { return onChangeCooldownSeconds; }

    void Load();
    // 0 for a value that is no activity.
    int32_t GetActivityValue(bm::Activity activity) const;
    void Boost(int32_t amount, bm::Activity activity);
};

}  // namespace bm
