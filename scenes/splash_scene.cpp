/*
 * Builds the splash in one pass: the back button, the camera, an object for the menu and
 * frame-rate components, then a canvas with the glow, logo, title and loading line. Nothing here
 * waits or loads the next scene; the function only sets objects up and returns, and what moves
 * later is left to the components it attaches.
 */
#include "scenes/splash_scene.h"

#include "game/frontend/fps_display.h"
#include "game/frontend/rotate.h"
#include "game/frontend/tween_loop.h"
#include "game/frontend/xml_menu.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scenes/fit_canvas.h"
#include "scenes/menu_art.h"
#include "scenes/menu_build.h"
#include "scenes/menu_layout.h"
#include "scenes/menu_scene.h"
#include "scenes/ui_kit.h"

namespace game {

void buildSplashScene(platform::World& world) {
    using namespace menu;
    const MenuArt& art = menuArt(world);
    ensureBackButton(world);

    platform::GameObject& cameraObj = world.createObject("Main Camera");
    cameraObj.transform().setPosition({0, 0, -10});
    auto* camera = cameraObj.addComponent<platform::Camera>();
    camera->orthographicSize = kCameraViewSize;
    camera->backgroundColor = kBackground;

    platform::GameObject& timer = world.createObject("Splash");
    timer.addComponent<XMLMenu>();
    timer.addComponent<FPSDisplay>();

    platform::GameObject& canvasObj = world.createObject("SplashCanvas");
    uikit::addFittedCanvas(canvasObj, kCanvasReference);
    // Made before the logo, which goes at the same spot but is 440 across against 640, so the halo
    // shows round its edge.
    platform::GameObject& glow = imageAt(world, "Glow", canvasObj, at(0, 70, 640, 640), art.halo,
                                         platform::Color::rgb(180, 110, 255, 170));
    glow.addComponent<TweenLoop>()->Val = 1.12f;
    platform::GameObject& logo =
        imageAt(world, "Logo", canvasObj, at(0, 70, 440, 440), designSprite(world, 0));
    logo.addComponent<Rotate>();
    textAt(world, "Title", canvasObj, at(0, -260, 1400, 180), "SPIN ARENA", 150,
           platform::FontFace::Display, kAccentYellow);
    platform::GameObject& loading =
        uikit::uiRect(world, "Loading", canvasObj, at(0, -395, 600, 70));
    uikit::addText(loading, "Loading...", 48, platform::FontFace::BodyBold)->tint = kTextSoft;
    loading.addComponent<TweenLoop>()->Val = 1.06f;
    // Brings its own canvas with a high sorting order, so it isn't parented to the splash canvas.
    uikit::addTurnDevicePrompt(world);
}

}  // namespace game
