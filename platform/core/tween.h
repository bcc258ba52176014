// The tween service: eases a property of a scene object over time.
//
// To-tweens go from where the element stands when the tween starts to the
// stated value. From-tweens put the element at the stated value at once and
// take it back to where it stood when the tween was made; only the named
// axes move. All tweens run in scaled time (a time scale of 0 holds them),
// use ease-out exponential unless told otherwise, and end with their object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"

namespace platform {

class Colorable;
class GameObject;

// Which axes a position or scale tween touches.
enum Axes : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxesXY = 3, AxesXYZ = 7 };

class TweenService;

// A handle to set up a tween after creating it; stale handles do nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenService* service, uint64_t id) : service_(service), id_(id) {}
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease e);
    // Runs forward then back, forever.
    TweenHandle& pingPong();
    TweenHandle& onComplete(std::function<void()> fn);
    bool running() const;
    uint64_t id() const { return id_; }

  private:
    TweenService* service_ = nullptr;
    uint64_t id_ = 0;
};

class TweenService {
  public:
    TweenService();
    TweenHandle moveLocalTo(GameObject& obj, Vec3 to, float duration, uint8_t axes = AxesXYZ);
    TweenHandle moveLocalFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes = AxesXYZ);
    TweenHandle moveTo(GameObject& obj, Vec3 to, float duration, uint8_t axes = AxesXYZ);
    TweenHandle moveFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes = AxesXYZ);
    TweenHandle scaleTo(GameObject& obj, Vec3 to, float duration);
    TweenHandle scaleFrom(GameObject& obj, Vec3 from, float duration, uint8_t axes = AxesXYZ);
    // Multiplies the scale it finds when it starts by the factors.
    TweenHandle scaleBy(GameObject& obj, Vec3 by, float duration);
    TweenHandle rotateTo(GameObject& obj, Vec3 eulerTo, float duration);
    TweenHandle colorTo(GameObject& obj, Color to, float duration);
    TweenHandle alphaTo(GameObject& obj, float to, float duration);
    TweenHandle alphaFrom(GameObject& obj, float from, float duration);
    // Eases a number from `from` to `to`, handing each value to `fn`.
    TweenHandle value(GameObject& obj, float from, float to, float duration,
                      std::function<void(float)> fn);

    // Ends every tween of the object, leaving it where it is.
    void stopAll(const GameObject& obj);
    bool isTweening(const GameObject& obj) const;
    size_t activeCount() const;

    // Advances every tween by scaled time dt.
    void update(float dt);

  private:
    friend class TweenHandle;
    enum class Kind { MoveLocal, MoveWorld, Scale, Rotate, Color, Alpha, Value };
    struct Tween {
        uint64_t id = 0;
        Ref<GameObject> target;
        Kind kind = Kind::Value;
        Color from, to;  // four channels; positions use r, g, b as x, y, z
        uint8_t axes = AxesXYZ;
        bool resolveStartLater = false;  // to-tweens read their start when they begin
        bool byAmount = false;
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::OutExpo;
        bool pingPong = false, forward = true, begun = false, done = false;
        // The target's first Colorable, once found: components only join an
        // object, so it stays the first, and a fade reads it at every frame.
        Colorable* colorable = nullptr;
        std::function<void(float)> valueFn;
        std::function<void()> completeFn;
    };
    Tween* find(uint64_t id);
    static Tween make(GameObject& obj, Kind kind, Color from, Color to, uint8_t axes,
                      bool resolveStartLater, bool byAmount, float duration);
    TweenHandle add(Tween t);
    void begin(Tween& t);
    void apply(Tween& t, float v);
    Color read(Tween& t) const;
    static Colorable* colorableOf(Tween& t);

    std::vector<Tween> tweens_;
    std::vector<Tween> pending_;  // added during update
    EaseMemo eased_;
    bool updating_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace platform
