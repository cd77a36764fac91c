#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace eng {
class Canvas;
class Image;
}  // namespace eng

namespace bm {

// One flying interface icon: flies from a start to a target on a quadratic curve with a random
// sideways bend, one curve step per physics step, for at most 3 s of scaled time.
class CurvedAnimation : public eng::Component {
public:
    using CurrencyDelegate = std::function<void(CurvedAnimation*)>;

    eng::Event<CurvedAnimation*> AnimationEnd;     // the flight has ended; the pool takes the icon back here
    eng::Event<CurvedAnimation*> AnimationReset;   // after AnimationEnd, and when a flight is interrupted
    std::function<void()> endCall;                 // the current flight's arrival callback, called once
    float speed = 0.04f;                           // curve parameter added per physics step

    static constexpr float MaxFlightSeconds = 3.f;
    static constexpr float MaxBend = 1000.f;

    eng::Image* mRenderer();   // the icon's image, found on its own object on first use
    eng::Canvas* IconCanvas() const { return canvas; }
    bool IsFlying() const { return !AnimatedNum.Done(); }

    // Stops a running flight, switches the icon on and flies it (world positions). An empty sprite
    // keeps the image's current one.
    void Play(eng::Vector3 StartPosition, eng::Vector3 TargetPosition, const std::string& iSprite);
    // As Play, first moving the icon's canvas to `customLayerName` when asked and the icon has one.
    void PlayOnLayer(eng::Vector3 StartPosition, eng::Vector3 TargetPosition, const std::string& iSprite,
                     bool customLayer = false, const std::string& customLayerName = "");
    // A flying icon stops and is switched off, forgetting its arrival callback; AnimationEnd loses
    // its listeners; AnimationReset is raised.
    void Interrupt();

protected:
    void Awake() override;

private:
    eng::Routine Flight(eng::Vector3 start, eng::Vector3 target);

    eng::Image* _renderer = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::RoutineHandle AnimatedNum;
};

}  // namespace bm
