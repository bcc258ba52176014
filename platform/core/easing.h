// The easing curves of the tween service. Each maps the elapsed fraction t
// of a tween (0..1) to the fraction of the way from start to end.
#pragma once

namespace platform {

enum class Ease { Linear, Spring, InBack, OutBack, OutExpo };

float evaluateEase(Ease ease, float t);

}  // namespace platform
