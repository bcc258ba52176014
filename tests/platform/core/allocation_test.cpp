// A running scene in its steady state allocates nothing: not in the fixed
// step, and not anywhere else in the frame. Counted by replacing the global
// allocation functions of this test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/service.h"
#include "platform/core/world.h"
#include "testkit/moving_body.h"
#include "testkit/world_fixture.h"

namespace {
bool gCounting = false;
size_t gAllocations = 0;

void* allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

using spintest::Mover;

// Stands for physics: work after every fixed step, into reused storage.
class StepService : public Service {
  public:
    std::vector<Vec3> positions;
    std::vector<GameObject*> bodies;
    void afterFixedUpdate(World&, float) override {
        positions.clear();
        for (GameObject* b : bodies)
            positions.push_back(b->transform().position());
    }
};

class Steady : public spintest::WorldFixture {};

TEST_F(Steady, AFrameOfARunningSceneAllocatesNothing) {
    auto& step = world.addService<StepService>();
    step.positions.reserve(1000);
    addAndLoadScene("Arena", [&](World& w) {
        GameObject& arena = w.createObject("Arena");
        for (int i = 0; i < 1000; ++i) {
            GameObject& body = w.createObject("Body", &arena);
            body.addComponent<Mover>();
            step.bodies.push_back(&body);
        }
        GameObject& board = w.createObject("Leaderboard");
        Mover* clock = board.addComponent<Mover>();
        int refreshes = 0;
        clock->invokeRepeating("refresh", 1, 1, [refreshes]() mutable { ++refreshes; });
        w.tweens().scaleBy(board, {1.1f, 1.1f, 1}, 1.5f).pingPong();
        // An eaten bot: hidden, and shown again half a second later.
        GameObject* bot = step.bodies[7];
        clock->invokeRepeating("eat", 0.25, 0.5, [bot] { bot->setActive(!bot->activeSelf()); });
        // Hidden since the scene was built, first shown in the middle of the
        // run: its creation, enable and start come from reused lists.
        GameObject& late = w.createObject("Late", &arena);
        late.addComponent<Mover>();
        late.setActive(false);
        clock->invoke("show", 7, [&late] { late.setActive(true); });
    });
    runFrames(120);  // past the starts and the first timer calls

    gCounting = true;
    runFrames(600);  // ten seconds: 500 fixed steps, ten timer calls
    gCounting = false;
    EXPECT_EQ(gAllocations, 0u);
    EXPECT_EQ(step.positions.size(), 1000u);
    EXPECT_NE(world.find("Late"), nullptr) << "shown during the measured run";
}

}  // namespace
