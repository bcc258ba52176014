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

    // A dot eases onto its target; once a step leaves it where it was, it
    // has arrived, and it skips its steps for as long as it stays at that
    // point of the arena (its parent or a relaunch moving it sets it off):
    // it sleeps at the first step it finds itself still there, and a move
    // wakes it to look again.
    bool arrived_ = false;
    platform::Vec3 arrivedAt_;
};

}  // namespace game
