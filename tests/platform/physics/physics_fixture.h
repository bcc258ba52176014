// Small scenes for the physics tests: bodies (a Rigidbody2D and a solid
// circle), pickups (a trigger circle, static) and a recorder that writes every
// event it receives as "<receiver> <event> <other>".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world2d.h"
#include "testkit/world_fixture.h"

namespace spintest {

class Recorder final : public platform::Behaviour<Recorder> {
  public:
    std::vector<std::string>* log = nullptr;
    // Runs after the event is written down; handlers of the tests go here.
    std::function<void(const std::string& event, platform::Collider2D& other)> onEvent;

    void onTriggerEnter2D(platform::Collider2D& o) override { note("trigger-enter", o); }
    void onTriggerStay2D(platform::Collider2D& o) override { note("trigger-stay", o); }
    void onCollisionEnter2D(platform::Collider2D& o) override { note("contact-enter", o); }
    void onCollisionStay2D(platform::Collider2D& o) override { note("contact-stay", o); }

  private:
    void note(const std::string& event, platform::Collider2D& other) {
        if (log) log->push_back(gameObject().name + " " + event + " " + other.gameObject().name);
        if (onEvent) onEvent(event, other);
    }
};

// Moves its object by a fixed velocity in every fixed step, as the game's
// steering does.
class Driver final : public platform::Behaviour<Driver> {
  public:
    platform::Vec2 velocity;
    void fixedUpdate() override {
        platform::Transform& t = transform();
        t.setPosition(t.position() + platform::Vec3(velocity * time().deltaTime, 0));
    }
};

class PhysicsFixture : public WorldFixture {
  protected:
    std::vector<std::string> log;

    platform::PhysicsWorld2D& physics() { return platform::physicsOf(world); }

    // Built as a scene is, so that the collider starts with its fields set.
    platform::GameObject& make(const std::string& name, platform::Vec2 at, float radius,
                               bool trigger, bool moving, int layer = 0) {
        world.beginBuild();
        platform::GameObject& o = world.createObject(name);
        o.transform().setPosition({at, 0});
        o.setLayer(layer);
        if (moving) o.addComponent<platform::Rigidbody2D>();
        auto* c = o.addComponent<platform::CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        o.addComponent<Recorder>()->log = &log;
        world.endBuild();
        return o;
    }
    platform::GameObject& body(const std::string& name, platform::Vec2 at, float radius = 0.5f) {
        return make(name, at, radius, false, true);
    }
    platform::GameObject& pickup(const std::string& name, platform::Vec2 at, float radius = 0.5f,
                                 int layer = 0) {
        return make(name, at, radius, true, false, layer);
    }

    static platform::CircleCollider2D& colliderOf(platform::GameObject& o) {
        return *o.getComponent<platform::CircleCollider2D>();
    }
    static Recorder& recorderOf(platform::GameObject& o) { return *o.getComponent<Recorder>(); }
    static platform::Vec2 at(platform::GameObject& o) { return o.transform().position().xy(); }

    // One fixed step: fixed updates, the physics step, its events.
    void step() { world.runFixedStep(); }
    std::vector<std::string> stepAndTakeLog() {
        log.clear();
        step();
        return log;
    }
};

}  // namespace spintest
