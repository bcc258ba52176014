// A small label in the top-left corner with the smoothed frame time and
// frame rate, for whoever measures the program: it is drawn only in a debug
// build or with the program's messages at debug level, never in a player's
// run. Its creation also sets the program's frame-rate target, drawn or not.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class FPSDisplay final : public platform::Behaviour<FPSDisplay> {
  public:
    static constexpr int kTargetFrameRate = 100;

    // "16.7 ms (60 fps)"; before any frame the rate has no value: "(-- fps)".
    static std::string labelText(float smoothedDeltaTime);

    float smoothedDeltaTime() const { return deltaTime; }
    // Whether the label is drawn in this run.
    static bool shown();

    void awake() override;
    void update() override;
    void onGui() override;

  private:
    float deltaTime = 0;
};

}  // namespace game
