#pragma once

namespace eng {

// Named easing curves of the tweening package. Back overshoots by 1.70158.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};

// The eased fraction for t in [0, 1]; 0 and 1 map to 0 and 1.
float EaseValue(Ease ease, float t);

}  // namespace eng
