/*
 * Rotates the special deal and shows the current one. The deal index and the badge flag live in
 * the player preferences, and the time of the next change lives in DateEvents, so the rotation
 * carries on across sessions. FixedUpdate drives it through TimeLeft, which compares the stored
 * time with the game clock and moves on to another deal when that time has passed.
 */
#include "economy/weekly/StoreUI.h"

#include "economy/weekly/DateEvents.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// The order must match the numbering of DayOfWeek, where Sunday is 0.
const char* DayName(eng::DayOfWeek day) {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names[static_cast<int>(day)];
}

}  // namespace

void StoreUI::OnEnable() { SetDeal(); }

void StoreUI::SetDeal() {
    const int current = eng::PlayerPrefs::GetInt(DealIndexKey, 0);
    // An index outside the list leaves every deal hidden.
    for (size_t i = 0; i < specialDeals.size() && i < 3; ++i)
        if (specialDeals[i] != nullptr) specialDeals[i]->SetActive(static_cast<int>(i) == current);
}

eng::DateTime StoreUI::ComingSunday(const eng::DateTime& now) {
    const eng::DateTime today = now.Date();
    // On a Wednesday (3) this adds 4 days; on a Sunday (0) it adds 7, even before 10:00.
    return today.AddDays(7 - static_cast<int>(now.GetDayOfWeek())).AddHours(10);
}

eng::DateTime StoreUI::NextDealTime() {
    // The minimum date stands for "none stored", so the first call also writes the starting state.
    if (DateEvents::GetDate(NextDealDateName) == eng::DateTime::MinValue()) {
        eng::PlayerPrefs::SetInt(DealIndexKey, 0);
        eng::PlayerPrefs::SetInt(BadgeKey, 1);
        NextDealTime(ComingSunday(NTimeManager::CurrentTime()));
    }
    return DateEvents::GetDate(NextDealDateName);
}

void StoreUI::NextDealTime(const eng::DateTime& date) { DateEvents::UpdateDatePair(NextDealDateName, date); }

std::string StoreUI::TimeLeft() {
    const eng::DateTime now = NTimeManager::CurrentTime();
    if (NextDealTime() < now) {
        // 4 or 5 more, modulo 3: always one of the two other deals.
        const int next = (eng::PlayerPrefs::GetInt(DealIndexKey, 0) + eng::Random::Range(4, 6)) % 3;
        eng::PlayerPrefs::SetInt(DealIndexKey, next);
        eng::PlayerPrefs::SetInt(BadgeKey, 1);
        eng::Log::Info(DayName(now.GetDayOfWeek()));
        // Counted from now and not from the missed date, so an absence of several weeks causes one
        // change, not several.
        NextDealTime(ComingSunday(now));
        // Must follow the write of the new index, which SetDeal reads back.
        SetDeal();
    }
    return std::string();
}

void StoreUI::FixedUpdate() {
    if (StoreWindow == nullptr || TimeLeftLabel == nullptr) return;
    // The rotation advances only while both the window and the label are visible.
    if (!StoreWindow->ActiveInHierarchy() || !TimeLeftLabel->gameObject()->ActiveInHierarchy()) return;
    // Set, not appended to: appending at every step grew the label without end.
    TimeLeftLabel->text = TimeLeft();
}

void StoreUI::UpdatePage(int Page) {
    // A page without a circle leaves the selector where it is.
    if (PageSelector == nullptr || Page < 0 || static_cast<size_t>(Page) >= PageCircles.size() || PageCircles[static_cast<size_t>(Page)] == nullptr) return;
    PageSelector->anchoredPosition = PageCircles[static_cast<size_t>(Page)]->anchoredPosition;
}

eng::Routine StoreUI::ShakeRoutine() {
    float elapsed = 0.f;
    while (elapsed < 0.5f) {
        co_await eng::WaitForSeconds{0.03f};
        elapsed += 0.03f;
    }
}

}  // namespace bm
