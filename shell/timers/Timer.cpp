#include "shell/timers/Timer.h"

#include <algorithm>
#include <utility>

namespace bm {

Timer::Timer(float interval, uint32_t loopsCount, TimerCallback callback)
    : m_Interval(interval), m_LoopsCount(std::max(loopsCount, 1u)), m_Delegate(std::move(callback)) {}

float Timer::Duration() const {
    if (Endless()) return EndlessDuration;
    return m_Interval * static_cast<float>(m_LoopsCount);
}

float Timer::RemainingTime() const {
    if (Endless() && m_Interval > 0.f) return EndlessDuration;
    return std::max(m_Interval * static_cast<float>(m_LoopsCount) - m_ElapsedTime, 0.f);
}

float Timer::CurrentCycleRemainingTime() const { return std::max(m_Interval - m_CurrentCycleElapsedTime, 0.f); }

bool Timer::ShouldClear() const {
    if (!m_Delegate) return true;
    if (Endless() && m_Interval > 0.f) return false;
    // Time alone is not enough: a frame that lands exactly on the end, or a long frame spanning
    // several intervals, leaves firings still owed, and they come on the next frames.
    return RemainingTime() == 0.f && m_CurrentLoopsCount >= m_LoopsCount;
}

void Timer::UpdateActionFromEvent() {
    if (m_InfiniteLoops) m_LoopsCount = INFINITE;
    if (m_Event) {
        std::shared_ptr<eng::Event<>> event = m_Event;
        m_Delegate = TimerCallback::Named(event.get(), "event", [event] { event->Invoke(); });
    }
}

void Timer::UpdateTimer(float deltaTime) {
    if (m_bIsPaused) return;
    if (!m_Delegate || m_Interval < 0.f) {
        m_Interval = 0.f;
        return;
    }
    if (!Endless() && m_CurrentLoopsCount >= m_LoopsCount) {
        m_ElapsedTime = m_Interval * static_cast<float>(m_LoopsCount);
        m_CurrentCycleElapsedTime = m_Interval;
        return;
    }
    m_ElapsedTime += deltaTime;
    m_CurrentCycleElapsedTime = m_ElapsedTime - m_Interval * static_cast<float>(m_CurrentLoopsCount);
    if (m_CurrentCycleElapsedTime > m_Interval) {
        m_CurrentCycleElapsedTime -= m_Interval;
        ++m_CurrentLoopsCount;
        // The callback may remove this timer: call a copy and touch nothing afterwards.
        const TimerCallback fire = m_Delegate;
        fire();
    }
}

}  // namespace bm
