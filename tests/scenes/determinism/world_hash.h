// A hash of a world's state for the determinism tests: FNV-1a over the
// exact bits of what it is given, so that two runs that differ by one float
// anywhere give different hashes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace spintest {

struct WorldHash {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void add(uint64_t v) { add(&v, sizeof v); }
    void add(float f) { add(&f, sizeof f); }
    void add(platform::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    // The transform of every live component's object, in the world's order.
    void addTransforms(platform::World& world) {
        for (platform::Component* c : world.findObjectsOfType<platform::Component>()) {
            const platform::Transform& t = c->gameObject().transform();
            add(t.position());
            add(t.localScale());
            add(t.localEulerAngles());
        }
    }
};

}  // namespace spintest
