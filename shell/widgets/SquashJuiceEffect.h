#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bm {

// Squash and stretch of a world object: a tween through the designer's scales, the duration split
// evenly between them, optionally starting from the scale the object had at start.
class SquashJuiceEffect : public eng::Component {
public:
    std::vector<eng::Vector3> scaleSequence;
    float duration = 0.25f;
    bool setOriginalScaleBeforePlay = true;

    virtual void Play();

protected:
    void Awake() override;

private:
    eng::Vector3 initialScale = eng::Vector3::one();
};

}  // namespace bm
