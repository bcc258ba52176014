/*
 * Hands the world each scene's name and builder; the order of the calls gives the indices, so
 * Splash stays first.
 */
#include "scenes/scene_list.h"

#include "platform/core/world.h"
#include "scenes/ingame_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/splash_scene.h"

namespace game {

void registerScenes(platform::World& world) {
    world.addScene(kSplashScene, buildSplashScene);
    world.addScene(kMenuScene, buildMenuScene);
    world.addScene(kInGameScene, buildInGameScene);
}

}  // namespace game
