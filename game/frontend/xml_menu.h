// The splash scene's timer: 3 s after the splash shows, the next scene of
// the scene list (the menu) loads.
#pragma once

#include "platform/core/component.h"

namespace game {

class XMLMenu final : public platform::Behaviour<XMLMenu> {
  public:
    static constexpr double kSplashSeconds = 3;
    static constexpr int kNextSceneIndex = 1;

    void start() override;

  private:
    void CloseSplashscreen();
};

}  // namespace game
