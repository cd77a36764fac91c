#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "shell/timers/Timer.h"

namespace bm {

// Callbacks that fire every so many seconds while their owner lives. Owners are held weakly: a
// destroyed owner's timer is dropped on the next frame without firing. Timers are told apart by
// their callback; registering a callback again replaces its timer. Ticked once per frame, frozen
// while the application is paused. Main thread only.
class TimersManager : public eng::Component {
public:
    static TimersManager* Instance() { return m_instance.Get(); }

    void SetTimer(eng::Object* owner, float interval, TimerCallback callback);
    void SetTimer(eng::Object* owner, float interval, uint32_t loopsCount, TimerCallback callback);
    void SetLoopableTimer(eng::Object* owner, float interval, TimerCallback callback);
    void SetTimer(eng::Object* owner, Timer timer);
    void AddTimers(eng::Object* owner, std::vector<Timer> timers);

    void ClearTimer(const TimerCallback& callback);
    const Timer* GetTimerByName(const TimerCallback& callback) const;
    bool IsTimerActive(const TimerCallback& callback) const { return GetTimerByName(callback) != nullptr; }

    float Interval(const TimerCallback& callback) const;
    uint32_t LoopsCount(const TimerCallback& callback) const;
    uint32_t CurrentLoopsCount(const TimerCallback& callback) const;
    uint32_t RemainingLoopsCount(const TimerCallback& callback) const;
    float Duration(const TimerCallback& callback) const;
    float RemainingTime(const TimerCallback& callback) const;
    float ElapsedTime(const TimerCallback& callback) const;
    float CurrentCycleElapsedTime(const TimerCallback& callback) const;
    float CurrentCycleRemainingTime(const TimerCallback& callback) const;
    bool IsTimerPaused(const TimerCallback& callback) const;
    void SetPaused(const TimerCallback& callback, bool paused);

    size_t TimerCount() const { return m_Timers.size(); }

    // The localised countdown text of a span: days and hours, hours and minutes, or minutes and
    // seconds; empty below one second.
    static std::string GetRemainingTimeForSpan(eng::TimeSpan spanLeft);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void Update() override;

    struct Entry {
        uint64_t key;                 // each registration gets a key of its own
        eng::Ref<eng::Object> owner;
        Timer timer;
    };
    Timer* Find(const TimerCallback& callback);
    const Timer* Find(const TimerCallback& callback) const;
    void Add(eng::Object* owner, Timer timer);

    static eng::Ref<TimersManager> m_instance;
    std::vector<Entry> m_Timers;   // in registration order
    uint64_t nextKey = 1;
    bool m_bPaused = false;
};

}  // namespace bm
