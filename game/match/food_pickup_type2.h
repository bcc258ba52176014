// A dropped dot: one of the spray that bursts out of an eaten body. It flies
// to a random point up to 5 units away, becomes edible after 0.2 s (so the
// eater that caused the spray does not swallow it on the spot), and stays
// until a body eats it. Instances come from and go back to the object pool.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace game {

class foodPickUpType2 final : public platform::Behaviour<foodPickUpType2> {
  public:
    static constexpr const char* kPoolItem = "food_Die";

    void setPosition(platform::GameObject& Obj);
    platform::Vec3 target() const { return targetPos; }

    void fixedUpdate() override;

    // Where a dot may land: the arena, set by the scene.
    platform::Vec2 arenaMin{-27.5f, -28};
    platform::Vec2 arenaMax{27.5f, 28};

  private:
    void enableCollistion();

    platform::Vec3 targetPos;

    // A dot eases onto its target until a step no longer moves it, and then
    // stays for the rest of its life. A step is a pure function of these, so
    // while they hold bit for bit, the step would leave the dot where it is.
    struct Rest {
        bool resting = false;
        float ease = 0;
        platform::Vec3 local;
        const platform::GameObject* parent = nullptr;
        platform::Vec3 parentPosition, parentScale, parentAngles;
    };
    bool sameRest(const Rest& r) const;
    Rest rest_;
};

}  // namespace game
