/*
 * Keeps a list of timers, each tied to an owner, and advances them once per frame. The SetTimer
 * overloads check their input, drop the timer that has the same callback and append a new entry
 * through Add; AddTimers does this for timers described in data, without the drop. Update gives
 * each entry the frame's time, lets Timer decide whether to fire, and erases entries that are done
 * or have lost their owner. The query methods look a timer up by its callback. A separate helper
 * turns a time span into countdown text.
 */
#include "shell/timers/TimersManager.h"

#include <algorithm>

#include "fmt/format.h"
#include "framework/clock/LocalizedTextSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bm {

eng::Ref<TimersManager> TimersManager::m_instance;

void TimersManager::Awake() {
    m_instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void TimersManager::OnDestroy() {
    // Awake lets the newest manager take over the instance, so an older one being destroyed must
    // not clear it.
    if (m_instance.Get() == this) m_instance.Reset();
}

void TimersManager::OnApplicationPause(bool paused) { m_bPaused = paused; }

void TimersManager::SetTimer(eng::Object* owner, float interval, TimerCallback callback) {
    SetTimer(owner, interval, 1u, std::move(callback));
}

void TimersManager::SetTimer(eng::Object* owner, float interval, uint32_t loopsCount, TimerCallback callback) {
    // An interval of zero would make the timer fire on every frame, so it is refused along with
    // negative ones.
    if (owner == nullptr || !callback || interval <= 0.f) return;
    ClearTimer(callback);
    // The new timer starts from zero elapsed time at the end of the list. The Timer constructor
    // raises a loops count of 0 to 1.
    Add(owner, Timer(interval, loopsCount, std::move(callback)));
}

void TimersManager::SetLoopableTimer(eng::Object* owner, float interval, TimerCallback callback) {
    SetTimer(owner, interval, Timer::INFINITE, std::move(callback));
}

void TimersManager::SetTimer(eng::Object* owner, Timer timer) {
    // Unlike the overload above, a loops count of 0 is refused here, not raised to 1.
    if (!timer.m_Delegate || owner == nullptr || timer.m_Interval <= 0.f || timer.m_LoopsCount == 0) return;
    ClearTimer(timer.m_Delegate);
    Add(owner, std::move(timer));
}

void TimersManager::AddTimers(eng::Object* owner, std::vector<Timer> timers) {
    if (owner == nullptr) return;
    for (Timer& timer : timers) {
        if (timer.m_Interval <= 0.f || timer.m_LoopsCount == 0) continue;
        // Turns the event into the callback. A timer left without any callback is still added, and
        // the next unpaused Update erases it.
        timer.UpdateActionFromEvent();
        Add(owner, std::move(timer));
    }
}

void TimersManager::Add(eng::Object* owner, Timer timer) {
    // Keys only count up and are not reused, so a key remembered by Update cannot match a later
    // timer.
    m_Timers.push_back(Entry{nextKey++, eng::Ref<eng::Object>(owner), std::move(timer)});
}

// An empty callback equals nothing, not even another empty one, so clearing with it removes
// nothing.
void TimersManager::ClearTimer(const TimerCallback& callback) {
    const auto it = std::find_if(m_Timers.begin(), m_Timers.end(),
                                 [&](const Entry& e) { return e.timer.m_Delegate == callback; });
    if (it != m_Timers.end()) m_Timers.erase(it);
}

Timer* TimersManager::Find(const TimerCallback& callback) {
    for (Entry& e : m_Timers)
        if (e.timer.m_Delegate == callback) return &e.timer;
    return nullptr;
}

const Timer* TimersManager::Find(const TimerCallback& callback) const {
    return const_cast<TimersManager*>(this)->Find(callback);
}

const Timer* TimersManager::GetTimerByName(const TimerCallback& callback) const { return Find(callback); }

float TimersManager::Interval(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->Interval() : 0.f; }
uint32_t TimersManager::LoopsCount(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->LoopsCount() : 0u; }
uint32_t TimersManager::CurrentLoopsCount(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->CurrentLoopsCount() : 0u; }
uint32_t TimersManager::RemainingLoopsCount(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->RemainingLoopsCount() : 0u; }
float TimersManager::Duration(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->Duration() : 0.f; }
// Unknown timers give -1 here and in the three queries below, because 0 is a real reading. With an
// interval of 2, 3 loops and 2.5 seconds elapsed, the result is 3.5.
float TimersManager::RemainingTime(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->RemainingTime() : -1.f; }
float TimersManager::ElapsedTime(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->ElapsedTime() : -1.f; }
float TimersManager::CurrentCycleElapsedTime(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->CurrentCycleElapsedTime() : -1.f; }
float TimersManager::CurrentCycleRemainingTime(const TimerCallback& cb) const { const Timer* t = Find(cb); return t ? t->CurrentCycleRemainingTime() : -1.f; }
bool TimersManager::IsTimerPaused(const TimerCallback& cb) const { const Timer* t = Find(cb); return t != nullptr && t->IsPaused(); }

void TimersManager::SetPaused(const TimerCallback& callback, bool paused) {
    if (Timer* t = Find(callback)) t->SetPaused(paused);
}

void TimersManager::Update() {
    if (m_bPaused) return;
    // The keys are copied first because callbacks can change m_Timers during the loop. A timer
    // added by a callback gets its first tick on the next frame.
    std::vector<uint64_t> keys;
    keys.reserve(m_Timers.size());
    for (const Entry& e : m_Timers) keys.push_back(e.key);
    const float delta = eng::Time::DeltaTime();
    for (const uint64_t key : keys) {
        // Callbacks may have added or removed timers: look the key up again, and again after firing.
        auto find = [&] { return std::find_if(m_Timers.begin(), m_Timers.end(), [&](const Entry& e) { return e.key == key; }); };
        auto it = find();
        if (it == m_Timers.end()) continue;
        if (it->owner) it->timer.UpdateTimer(delta);
        // If the callback registered itself again, its old entry is gone and the new one has
        // another key, so the fresh timer is not erased here.
        it = find();
        if (it == m_Timers.end()) continue;
        // With an interval of 1 and 3 loops, a single frame of 3.5 seconds fires once; the entry
        // stays for two more frames until all three firings are made.
        if (!it->owner || it->timer.ShouldClear()) m_Timers.erase(it);
    }
}

std::string TimersManager::GetRemainingTimeForSpan(eng::TimeSpan spanLeft) {
    const auto text = [](const char* key) { return LocalizedTextSource::Text(key); };
    if (spanLeft.TotalSeconds() < 0) return {};
    const int days = spanLeft.Days(), hours = spanLeft.Hours(), minutes = spanLeft.Minutes(), seconds = spanLeft.Seconds();
    // Only the two largest units are shown: 1 day, 5 hours and 30 minutes gives the numbers 1 and
    // 5, without leading zeros.
    if (days >= 1)
        return text("General_TimerPrefix") + std::to_string(days) + text("General_ShortDays") +
               text("General_SeparatorJapan") + std::to_string(hours) + text("General_ShortHours") +
               text("General_SeparatorBlank");
    if (hours >= 1)
        return text("General_TimerPrefix") + fmt::format("{:02}", hours) + text("General_ShortHours") +
               text("General_Separator") + fmt::format("{:02}", minutes) + text("General_ShortMinutes");
    // 45 seconds gives 00 and 45. Half a second has no whole unit and falls through to the empty
    // text.
    if (minutes > 0 || seconds > 0)
        return text("General_TimerPrefix") + fmt::format("{:02}", minutes) + text("General_ShortMinutes") +
               text("General_Separator") + fmt::format("{:02}", seconds) + text("General_ShortSeconds");
    return {};
}

}  // namespace bm
