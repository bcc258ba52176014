// A match as the program starts one headless: the game's services (saved
// progress in memory), a seed, and the real match scene loaded at once.
// Tests and benchmarks that need the whole match share it, so they measure
// and check the same thing.
#pragma once

#include <cstdint>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "scenes/match_size.h"

namespace spintest {

class HeadlessMatch {
  public:
    explicit HeadlessMatch(uint64_t seed, const game::ingame::MatchSize& size = {});
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    platform::World& world() { return world_; }
    // One frame of the backend's frame time.
    void frame() { world_.runFrame(backend_.frameTime()); }

  private:
    // Declared first so that it outlives the world that points at it.
    platform::HeadlessBackend backend_;
    platform::World world_;
};

}  // namespace spintest
