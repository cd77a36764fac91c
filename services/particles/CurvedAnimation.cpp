/*
 * Flies one pooled icon along a quadratic curve inside its parent's space and reports its arrival.
 * Play starts the Flight routine; a flight that completes calls endCall, then raises AnimationEnd
 * and AnimationReset one physics step later. Interrupt ends it early and raises AnimationReset
 * alone.
 */
#include "services/particles/CurvedAnimation.h"

#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace bm {

void CurvedAnimation::Awake() { canvas = GetComponent<eng::Canvas>(); }

eng::Image* CurvedAnimation::mRenderer() {
    if (_renderer == nullptr) _renderer = GetComponent<eng::Image>();
    return _renderer;
}

void CurvedAnimation::Play(eng::Vector3 StartPosition, eng::Vector3 TargetPosition, const std::string& iSprite) {
    // Two flights at once would both write the position. endCall is left as it is, because the
    // controller sets it before calling here.
    StopRoutine(AnimatedNum);
    gameObject()->SetActive(true);
    if (!iSprite.empty())
        if (eng::Image* image = mRenderer()) image->sprite = iSprite;
    AnimatedNum = StartRoutine(Flight(StartPosition, TargetPosition));
}

void CurvedAnimation::PlayOnLayer(eng::Vector3 StartPosition, eng::Vector3 TargetPosition, const std::string& iSprite,
                                  bool customLayer, const std::string& customLayerName) {
    if (customLayer && canvas != nullptr) canvas->sortingLayerName = customLayerName;
    Play(StartPosition, TargetPosition, iSprite);
}

void CurvedAnimation::Interrupt() {
    // An icon already switched off raises no second reset.
    if (!gameObject()->ActiveInHierarchy()) return;
    StopAllRoutines();
    AnimatedNum = {};
    // The stopped flight never arrives: its callback must not fire on the icon's next flight.
    endCall = nullptr;
    gameObject()->SetActive(false);
    AnimationEnd.Clear();
    AnimationReset.Invoke(this);
}

eng::Routine CurvedAnimation::Flight(eng::Vector3 start, eng::Vector3 target) {
    eng::Transform& t = transform();
    // Each world position is set and read back to get it in the parent's space. The start goes
    // last, so the icon stands there when the flight begins.
    t.SetPosition(target);
    const eng::Vector3 T = t.localPosition;
    t.SetPosition(start);
    const eng::Vector3 S = t.localPosition;
    // The control point is level with the start and up to 1000 units to either side. Depth stays
    // the start's throughout.
    const eng::Vector3 C{S.x - eng::Random::Range(-MaxBend, MaxBend), S.y, S.z};
    const double deadline = eng::Time::TimeSinceStartup() + MaxFlightSeconds;

    for (float p = 0.f; p <= 1.f; p += speed) {
        const float a = (1.f - p) * (1.f - p);
        const float b = 2.f * p * (1.f - p);
        const float c = p * p;
        // With S.x 0, C.x 400 and T.x 200, halfway gives 0.25*0 + 0.5*400 + 0.25*200 = 250.
        t.localPosition.x = a * S.x + b * C.x + c * T.x;
        t.localPosition.y = a * S.y + b * C.y + c * T.y;
        // Past the deadline the loop stops waiting, so the rest of the curve is run through at
        // once and the arrival still follows.
        if (eng::Time::TimeSinceStartup() < deadline) co_await eng::FixedStep{};
        else if (speed <= 0.f) break;   // past the deadline a curve that never advances would spin forever
    }

    if (endCall) {
        // Moved out and cleared first, so a callback set during the call is kept for the next
        // flight.
        std::function<void()> call = std::move(endCall);
        endCall = nullptr;
        call();
    }
    co_await eng::FixedStep{};
    AnimationEnd.Invoke(this);
    AnimationReset.Invoke(this);
}

}  // namespace bm
