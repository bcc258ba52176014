// The real match scene loaded headless (with a fixed seed, or as it comes),
// plus helpers that move bodies about and tell physics at once, so a test
// can set up a situation and call the game's handlers on it directly. For
// the tests of the scenes: it links the scenes' library.
#pragma once

#include "game/match/game_manager.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world2d.h"
#include "scenes/ingame_scene.h"
#include "testkit/game_fixture.h"

namespace spintest {

class MatchFixture : public GameFixture {
  protected:
    void loadMatch() {
        world.addScene("Menu", [](platform::World&) {});
        addAndLoadScene("InGame", game::buildInGameScene);
    }
    game::GameManager& match() { return *game::GameManager::mee; }
    platform::GameObject& mainBody() { return *match().myPlayerList.front(); }

    void startMatch(uint64_t seed = 7) {
        world.random().setSeed(seed);
        loadMatch();
        runFrames(1);
    }
    game::playerController& body(size_t i) {
        return *match().myPlayerList.at(i)->getComponent<game::playerController>();
    }
    game::enemyController& bot(size_t i) {
        return *match().AIPlayers.at(i)->getComponent<game::enemyController>();
    }
    void place(platform::GameObject& obj, platform::Vec2 p) {
        obj.transform().setPosition({p.x, p.y, 0});
        platform::physicsOf(world).syncTransforms();
    }
    // Every bot to the far corner, out of the way of the test.
    void parkBots() {
        for (auto& b : match().AIPlayers)
            b->transform().setPosition({26, 27, 0});
        platform::physicsOf(world).syncTransforms();
    }
    // Back to one body: the copies go (at the end of the next frame; no
    // frame runs here, so nothing else moves meanwhile).
    void dropCopies() {
        while (match().myPlayerList.size() > 1) {
            world.destroy(*match().myPlayerList.back());
            match().myPlayerList.pop_back();
        }
    }
    platform::Collider2D& colliderOf(platform::GameObject& obj) {
        return *obj.getComponent<platform::Collider2D>();
    }
};

}  // namespace spintest
