// Anything with a tint that the tween service can fade: sprites, UI images
// and text labels implement it.
#pragma once

#include "platform/core/math.h"

namespace platform {

class Colorable {
  public:
    virtual ~Colorable() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

}  // namespace platform
