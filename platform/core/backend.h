// What a World needs from the machine it runs on. The SDL backend opens a
// window and a sound device; the headless one has neither and is driven by a
// virtual clock. Both present the same three points of the frame.
#pragma once

namespace platform {

class World;

class Backend {
  public:
    virtual ~Backend() = default;
    // Input events of this frame (pointer, keys, back, focus).
    virtual void pollEvents(World& /*world*/) {}
    // Draw the world and the UI canvas.
    virtual void render(World& /*world*/) {}
    // After the GUI pass: draw what it queued and show the frame.
    virtual void present(World& /*world*/) {}
};

}  // namespace platform
