#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// The physics layers the world tap input hits.
struct WorldTapLayers {
    static constexpr int Partner = 8;
    static constexpr int RoomsAndStores = 9;   // decoration slots, selectors, store stands and dusties
    static constexpr int All = (1 << Partner) | (1 << RoomsAndStores);
};

// A tappable object of the world, on a collider's object. The world tap input presses, taps and
// releases it; designers bind the reactions.
class WorldTapTrigger : public eng::Component {
public:
    bool keepLookAt = false;
    eng::Event<> onTap;
    eng::Event<> onPointerDown;
    eng::Event<> onPointerUp;

    bool KeepLookAt() const { return keepLookAt; }
    bool StandIsFirstTapped() const { return standIsFirstTapped; }

    virtual void SetFirstTapped(bool value) { standIsFirstTapped = value; }
    virtual void Tap() { onTap.Invoke(); }
    virtual void PointerDown() { onPointerDown.Invoke(); }
    virtual void PointerUp() { onPointerUp.Invoke(); }

protected:
    bool standIsFirstTapped = false;
};

}  // namespace bm
