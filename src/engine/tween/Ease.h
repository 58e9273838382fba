#pragma once

namespace inkway {

// The standard easing curves. Back curves overshoot by the usual 1.70158.
enum class Ease { Linear, OutBack, InBack, InOutBack, InOutQuad, InQuad, OutQuad };

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace inkway
