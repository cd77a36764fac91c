#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "shell/timers/TimerCallback.h"

namespace bm {

// One timer: a callback fired every m_Interval seconds, m_LoopsCount times or without end.
class Timer {
public:
    static constexpr uint32_t INFINITE = 0xFFFFFFFFu;
    static constexpr float EndlessDuration = 4294967296.0f;

    float m_Interval = 0.f;
    bool m_InfiniteLoops = false;
    uint32_t m_LoopsCount = 1;
    std::shared_ptr<eng::Event<>> m_Event;   // a timer described in data fires this
    TimerCallback m_Delegate;
    bool m_bIsPaused = false;
    uint32_t m_CurrentLoopsCount = 0;
    float m_ElapsedTime = 0.f;
    float m_CurrentCycleElapsedTime = 0.f;

    Timer() = default;
    Timer(float interval, uint32_t loopsCount, TimerCallback callback);

    float Interval() const { return m_Interval; }
    uint32_t LoopsCount() const { return m_LoopsCount; }
    uint32_t CurrentLoopsCount() const { return m_CurrentLoopsCount; }
    float ElapsedTime() const { return m_ElapsedTime; }
    float CurrentCycleElapsedTime() const { return m_CurrentCycleElapsedTime; }
    const TimerCallback& Delegate() const { return m_Delegate; }
    bool IsPaused() const { return m_bIsPaused; }
    uint32_t RemainingLoopsCount() const { return m_LoopsCount - m_CurrentLoopsCount; }
    float Duration() const;
    float RemainingTime() const;
    float CurrentCycleRemainingTime() const;
    bool ShouldClear() const;

    void SetPaused(bool paused) { m_bIsPaused = paused; }
    // A timer described in data: the endless flag and the event become its loops count and callback.
    void UpdateActionFromEvent();
    // One frame of deltaTime seconds; fires at most once.
    void UpdateTimer(float deltaTime);

private:
    bool Endless() const { return m_LoopsCount == INFINITE; }
};

ENG_RECORD(Timer, m_Interval, m_InfiniteLoops, m_LoopsCount);

}  // namespace bm
