#pragma once

namespace platform {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

// The eased progress for progress t in [0, 1]; 0 at 0 and exactly 1 at 1 (the back eases overshoot
// in between).
float evaluateEase(Ease ease, float t);

} // namespace platform
