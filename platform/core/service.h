// Engine subsystems that hang off a World (physics, input, audio, the store,
// the UI event system...). The world owns them and calls these hooks at their
// place in the frame, so the core knows none of them by name.
#pragma once

#include <string>

namespace platform {

class World;

class Service {
  public:
    virtual ~Service() = default;
    // After every component's fixedUpdate of one step: physics steps here
    // and delivers its events.
    virtual void afterFixedUpdate(World& /*world*/, float /*dt*/) {}
    // Before the scene's objects are destroyed for a scene load.
    virtual void beforeSceneUnload(World& /*world*/) {}
    // After the old scene is gone, before the builder of `scene` makes
    // anything (and so before it draws a random number).
    virtual void beforeSceneBuild(World& /*world*/, const std::string& /*scene*/) {}
};

}  // namespace platform
