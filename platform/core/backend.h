// What a World needs from the machine it runs on. The SDL backend opens a
// window and a sound device; the headless one has neither and is driven by a
// virtual clock. Both present the same three points of the frame.
#pragma once

#include <cstdint>

namespace platform {

class World;

// Frames shown and what they cost, without any wait that paces them:
// `seconds` from reading the input to the picture being ready, and
// `presentSeconds` in the call that hands it to the display. The first is
// the game's own work and compares between a window and a browser; the
// second is where a software rasterizer does its drawing in a window,
// while a browser only queues the commands there.
struct FrameWork {
    int64_t frames = 0;
    double seconds = 0;
    double presentSeconds = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Input events of this frame (pointer, keys, back, focus).
    virtual void pollEvents(World& /*world*/) {}
    // Draw the world and the UI canvas.
    virtual void render(World& /*world*/) {}
    // After the GUI pass: draw what it queued and show the frame.
    virtual void present(World& /*world*/) {}
    // Zero for a backend that shows nothing.
    virtual FrameWork frameWork() const { return {}; }
};

}  // namespace platform
