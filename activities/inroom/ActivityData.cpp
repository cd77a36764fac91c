/*
 * Keeps two activity meters in memory, each starting from 0 when loaded. Loading gives a meter its
 * manager, reads its stored record and starts its routine on that manager. Boosts enter through
 * the manager, which picks the meter by activity and ignores amounts that are not positive.
 */
#include "activities/inroom/ActivityData.h"

#include <algorithm>

#include "framework/save/ValueText.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

eng::DateTime ActivitySaveData::GetEndDateTime() const {
    // The earliest date goes through its text too, so both answers have the same precision.
    const std::string text = endDateTime.empty() ? ValueText::ToText(eng::DateTime::MinValue()) : endDateTime;
    return ValueText::ParseDateTime(text).value_or(eng::DateTime::MinValue());
}

void ActivitySaveData::SetEndDateTime(const eng::DateTime& date) { endDateTime = ValueText::ToText(date); }

ActivityData::ActivityData(PersistentVariable<std::string> variable, bm::Activity activity)
    : saveManagerVariable(std::move(variable)), activity(activity) {}

void ActivityData::Load(PartnerActivitiesManager& owner) {
    // The manager has to be set before the restart below, which does nothing without an owner.
    manager = &owner;
    ReadFromSaveManager();
    RestartConsumeCoroutine(false);
}

void ActivityData::Boost(int32_t amount) {
    if (amount <= 0 || value >= MaxValue) return;
    // The amount is cut to the room left before it is added, so the sum can neither pass 100 nor
    // overflow: at 90, a boost of 25 adds min(25, 10) = 10.
    value += std::min(amount, MaxValue - value);
    SaveEndDateTime();
    RestartConsumeCoroutine(true);
}

// Out-of-range input is pulled to the nearest end: -5 becomes 0 and 130 becomes 100.
void ActivityData::SetValue(int32_t v) { value = std::clamp(v, 0, MaxValue); }

void ActivityData::SetValueBasedOnSecondsRemaining(int32_t) { value = 0; }

void ActivityData::ReadFromSaveManager() {
    const std::string text = saveManagerVariable.Value();
    // The reset comes before any reading, so loading again drops earlier boosts whatever the
    // record holds.
    value = 0;
    if (!text.empty()) {
        const std::string asideKey = std::string(PartnerActivitiesManager::UnreadableKeyPrefix) + saveManagerVariable.Name();
        const std::string what = saveManagerVariable.Collection() + ":" + saveManagerVariable.Name();
        StoredRecord<ActivitySaveData> stored = ReadStoredRecord<ActivitySaveData>(text, asideKey.c_str(), what.c_str());
        if (stored.record) {
            saveData = std::move(stored.record);
            return;
        }
    }
    // Reached both for empty text and for text that yields no record; either way a default record
    // is held in memory.
    saveData = ActivitySaveData{};
    SaveEndDateTime();
}

void ActivityData::SaveEndDateTime() {
    // Nothing is written: the meter keeps no stored end yet.
    if (saveData) return;
    saveData = ActivitySaveData{};
    value = 0;
}

void ActivityData::RestartConsumeCoroutine(bool withCooldown) {
    PartnerActivitiesManager* owner = manager.Get();
    if (owner == nullptr) return;
    // The previous routine is stopped before its handle is overwritten, so a meter has at most one
    // running.
    if (coroutine.IsValid()) owner->StopRoutine(coroutine);
    coroutine = owner->StartRoutine(ConsumeEnumerator(withCooldown));
}

eng::Routine ActivityData::ConsumeEnumerator(bool) { co_await eng::NextFrame{}; }

void PartnerActivitiesManager::Load() {
    eatingActivity.Load(*this);
    gardeningActivity.Load(*this);
}

int32_t PartnerActivitiesManager::GetActivityValue(bm::Activity activity) const {
    switch (activity) {
        case bm::Activity::Gardening: return gardeningActivity.Value();
        case bm::Activity::Eating: return eatingActivity.Value();
    }
    return 0;
}

void PartnerActivitiesManager::Boost(int32_t amount, bm::Activity activity) {
    if (amount <= 0) return;
    // A value that matches neither activity gives null, and the boost is dropped.
    ActivityData* meter = activity == bm::Activity::Eating ? &eatingActivity : activity == bm::Activity::Gardening ? &gardeningActivity : nullptr;
    if (meter != nullptr && meter->Value() < ActivityData::MaxValue) meter->Boost(amount);
}

}  // namespace bm
