/*
 * Compares the device clock with the date saved at the previous check and lengthens a saved mark
 * when the clock has gone back. Awake claims the single instance, OnEnable then runs the check,
 * and OnDestroy gives the instance up.
 */
#include "framework/clock/TimeTravelerController.h"

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bm {

eng::Ref<TimeTravelerController> TimeTravelerController::instance;

std::string TimeTravelerController::Mark() {
    if (!instance) return {};
    return instance->GetMarkString();
}

std::string TimeTravelerController::GetMarkString() const {
    if (timeTravelerMark.empty()) return {};
    return "-(" + std::to_string(timeTravelerMark.size()) + ")*";
}

void TimeTravelerController::Awake() {
    if (instance && instance.Get() != this) {
        eng::Destroy(this);
        return;
    }
    instance = eng::Ref<TimeTravelerController>(this);
}

void TimeTravelerController::OnEnable() {
    // A second copy is on its way out and checks nothing.
    if (instance.Get() != this) return;
    CompareDates();
}

void TimeTravelerController::OnDestroy() {
    // A duplicate being destroyed must leave the reference to the live instance alone.
    if (instance.Get() == this) instance = eng::Ref<TimeTravelerController>();
}

void TimeTravelerController::CompareDates() {
    const std::string self = (gameObject() ? gameObject()->name : name) + " (TimeTravelerController)";
    eng::Log::Info(self + " - CompareDates", self);
    if (markGuid.empty() || lastDateGuid.empty()) return;

    timeTravelerMark = SaveManager::GetPersistentVariable<std::string>(markGuid, timeTravelerMark);
    // The device clock, not the game time: the check is about the device being set back.
    currentDate = eng::DateTime::Now();
    // With no saved date the default equals currentDate, so a first check adds no mark.
    lastDate = SaveManager::GetPersistentVariable<eng::DateTime>(lastDateGuid, currentDate);
    if (lastDate != eng::DateTime::MinValue() && lastDate > currentDate) {
        timeTravelerMark += "*";
        SaveManager::SetPersistentVariable<std::string>(markGuid, timeTravelerMark);
    }
    // Saved after a turn-back as well, so each one counts once: with 10 May saved and the clock at
    // 8 May a star is added and 8 May saved, and a check on 9 May adds nothing.
    SaveManager::SetPersistentVariable<eng::DateTime>(lastDateGuid, currentDate);
}

}  // namespace bm
