/*
 * Stands in for a phone's date and time pickers by holding a single request until a caller answers
 * it, and keeps the pickers object that the whole process shares. Showing a picker stores its
 * callbacks, a pick updates the stored value and reports it while the request stays open, and
 * closing drops the request. State changes happen under a mutex, and callbacks are handed on after
 * it is released.
 */
#include "platform/ui/NativePickers.h"

#include <utility>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Engine.h"

namespace eng {
namespace {

// A phone answers its pickers on the main thread, between frames.
void OnMainThread(std::function<void()> fn) {
    if (!fn) return;
    if (Engine* engine = Engine::Current()) engine->PostToMainThread(std::move(fn));
    else fn();
}

}  // namespace

// Moves the old request out under the lock and announces its closing only afterwards: without an
// engine OnMainThread runs the callback at once, and one that opened another picker would lock the
// same mutex twice.
void HeadlessPickers::Replace(Up next) {
    std::optional<Up> previous;
    {
        std::lock_guard lock(mutex);
        previous = std::move(up);
        up = std::move(next);
        ++opened;
    }
    if (previous) OnMainThread(std::move(previous->onClosed));
}

void HeadlessPickers::ShowDatePicker(int year, int month, int day, OnDate onPicked, OnClosed onClosed) {
    Log::Info("Date picker at " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
    Replace({{Kind::Date, year, month, day}, std::move(onPicked), nullptr, std::move(onClosed)});
}

void HeadlessPickers::ShowTimePicker(int hour, int minute, OnTime onPicked, OnClosed onClosed) {
    Log::Info("Time picker at " + std::to_string(hour) + ":" + std::to_string(minute));
    Replace({{Kind::Time, hour, minute, 0}, nullptr, std::move(onPicked), std::move(onClosed)});
}

std::optional<HeadlessPickers::Shown> HeadlessPickers::Open() const {
    std::lock_guard lock(mutex);
    if (!up) return std::nullopt;
    return up->shown;
}

int HeadlessPickers::Opened() const {
    std::lock_guard lock(mutex);
    return opened;
}

bool HeadlessPickers::PickDate(int year, int month, int day) {
    OnDate report;
    {
        std::lock_guard lock(mutex);
        // 29 February 2023 fails here because that month has 28 days, and the stored value stays
        // untouched.
        if (!up || up->shown.kind != Kind::Date || day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
        up->shown = {Kind::Date, year, month, day};
        // Copied, not moved, as the picker stays up and may report again.
        report = up->onDate;
    }
    if (report) OnMainThread([report, year, month, day] { report(year, month, day); });
    return true;
}

bool HeadlessPickers::PickTime(int hour, int minute) {
    OnTime report;
    {
        std::lock_guard lock(mutex);
        if (!up || up->shown.kind != Kind::Time || hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
        up->shown = {Kind::Time, hour, minute, 0};
        report = up->onTime;
    }
    if (report) OnMainThread([report, hour, minute] { report(hour, minute); });
    return true;
}

bool HeadlessPickers::Close() {
    std::optional<Up> closed;
    {
        std::lock_guard lock(mutex);
        if (!up) return false;
        closed = std::move(up);
        // A moved-from optional still counts as holding a value, so without the reset the picker
        // would seem open.
        up.reset();
    }
    OnMainThread(std::move(closed->onClosed));
    return true;
}

namespace {

struct PickersState {
    std::mutex mutex;
    std::shared_ptr<INativePickers> current;
};

PickersState& State() {
    static PickersState state;
    return state;
}

// A new process starts with fresh headless pickers, made at first use.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::NativePickers", [] {
    std::lock_guard lock(State().mutex);
    State().current.reset();
});

}  // namespace

// The shared pointer keeps the pickers alive for the caller even if Set replaces them meanwhile.
std::shared_ptr<INativePickers> NativePickers::Current() {
    std::lock_guard lock(State().mutex);
    if (!State().current) State().current = std::make_shared<HeadlessPickers>();
    return State().current;
}

void NativePickers::Set(std::shared_ptr<INativePickers> pickers) {
    std::lock_guard lock(State().mutex);
    State().current = pickers ? std::move(pickers) : std::make_shared<HeadlessPickers>();
}

}  // namespace eng
