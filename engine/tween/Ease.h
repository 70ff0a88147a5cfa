#pragma once
// Easing curves: each maps the linear progress 0..1 of a tween to the progress it shows.
// Every curve answers exactly 0 at 0 and 1 at 1; Back and Elastic overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace engine
