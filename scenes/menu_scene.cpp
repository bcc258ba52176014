/*
 * Puts the menu scene together and defines the element helpers that the page builders share.
 * buildMenuScene starts with audio and the two objects that may already exist from an earlier
 * scene, then adds the camera and the wandering spinners, and last the canvas with its pages. The
 * helpers create a rectangle under a parent, put a graphic or button on it and return it for
 * further use. The wanderers are ordinary world objects with colliders and sprite renderers, so
 * they are not children of the canvas.
 */
#include "scenes/menu_scene.h"

#include "game/audio/audio_clip_manager.h"
#include "game/frontend/back_button.h"
#include "game/frontend/menu_fidget_move.h"
#include "game/rewards/ad_manager.h"
#include "game/spinners/loop_rotate.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scenes/fit_camera.h"
#include "scenes/fit_canvas.h"
#include "scenes/menu_art.h"
#include "scenes/menu_build.h"
#include "scenes/menu_layout.h"

namespace game {

namespace menu {

using platform::GameObject;
using platform::World;

// The returned object can serve as the parent of further elements, whose places are then measured
// from it.
platform::GameObject& imageAt(World& world, const std::string& name, GameObject& parent,
                              const Place& place, const platform::Sprite& sprite,
                              platform::Color tint) {
    GameObject& obj = uikit::uiRect(world, name, parent, place);
    uikit::addImage(obj, sprite, tint);
    return obj;
}

// Returns the label and not its object, so that callers can go on to set alignment, outline or
// overflow.
platform::Text* textAt(World& world, const std::string& name, GameObject& parent,
                       const Place& place, const std::string& text, float size,
                       platform::FontFace face, platform::Color color) {
    GameObject& obj = uikit::uiRect(world, name, parent, place);
    platform::Text* label = uikit::addText(obj, text, size, face);
    label->tint = color;
    return label;
}

GameObject& buttonAt(World& world, const std::string& name, GameObject& parent, const Place& place,
                     const platform::Sprite& face, const std::string& caption, float captionSize,
                     std::function<void()> onClick) {
    GameObject& obj = uikit::uiRect(world, name, parent, place);
    uikit::addButton(world, obj, face, caption, captionSize, std::move(onClick));
    return obj;
}

GameObject& roundButtonAt(World& world, const std::string& name, GameObject& parent,
                          const Place& place, const platform::Sprite& face,
                          const std::string& glyph, const std::string& caption,
                          std::function<void()> onClick) {
    GameObject& obj = buttonAt(world, name, parent, place, face, "", 0, std::move(onClick));
    // Glyph and caption are laid out from the width alone, so the place is expected to be square.
    const float s = place.size.x;
    // Half the button's size and raised by 3 percent of it: on a 170 unit button the glyph is 85
    // high and sits 5.1 above the centre.
    if (!glyph.empty())
        textAt(world, "Glyph", obj, at(0, s * 0.03f, s, s), glyph, s * 0.5f,
               platform::FontFace::BodyBold);
    // On a 170 unit button the caption is centred at -85 - 26 = -111 and its box starts 4 units
    // below the edge. The box is twice as wide as the button, so longer words fit.
    if (!caption.empty())
        textAt(world, "Caption", obj, at(0, -s * 0.5f - 26, s * 2, 44), caption, 30);
    return obj;
}

// Call this before adding the page's panel: later siblings are drawn on top, so a layer added
// afterwards would darken the panel too.
void dimBehind(World& world, GameObject& page) {
    GameObject& dim = uikit::uiFill(world, "Dim", page);
    uikit::addImage(dim, menuArt(world).dim);
}

void ensureBackButton(World& world) {
    // Makes repeated calls harmless, as each scene may ask for the object.
    if (world.findObjectOfType<BackButton>()) return;
    GameObject& obj = world.createObject("BackButton");
    obj.addComponent<BackButton>();
}

namespace {

// Decorative spinners that wander behind the pages, each with its waypoint.
void buildWanderers(World& world) {
    for (int i = 0; i < kWandererCount; ++i) {
        const platform::Vec2 start = kWandererStarts[i];
        GameObject& waypoint = world.createObject("Waypoint" + std::to_string(i));
        // The waypoint begins at the mirror image of the start, (8, -3.5) for a wanderer at (-8,
        // 3.5), so the first trip leads through the middle of the view.
        waypoint.transform().setPosition({-start.x, -start.y, 0});
        // A trigger detects the wanderer without blocking it. With radii of 0.3 and 0.4 they touch
        // once their centres are 0.7 units apart.
        auto* trigger = waypoint.addComponent<platform::CircleCollider2D>();
        trigger->setTrigger(true);
        trigger->setRadius(0.3f);

        GameObject& wanderer = world.createObject("MenuFidget" + std::to_string(i));
        wanderer.transform().setPosition({start.x, start.y, 0});
        wanderer.addComponent<platform::CircleCollider2D>()->setRadius(0.4f);
        wanderer.addComponent<platform::Rigidbody2D>();
        wanderer.addComponent<MenuFidgetMove>()->dummyCube = &waypoint;

        // The art turns on a child: the wandering move stops every tween
        // of its own object whenever it sets off again.
        GameObject& art = world.createObject("Art", &wanderer);
        auto* sprite = art.addComponent<platform::SpriteRenderer>();
        // The picture is 1.8 units wide while the collider spans 0.8, so spinners overlap visibly
        // before their bodies meet.
        sprite->sprite = worldDesignSprite(world, kWandererDesigns[i], kWandererSize);
        sprite->tint = {1, 1, 1, 0.3f};
        // Speeds of 90, 130 and 170 keep the three from turning in step.
        art.addComponent<loopRotate>()->speed = 90.0f + 40.0f * i;
    }
}

}  // namespace

}  // namespace menu

void buildMenuScene(platform::World& world) {
    using namespace menu;
    // The whole list is assigned, so a position in Sounds is the menu's cue number.
    installAudio(world).Sounds = menuCues(world);
    ensureBackButton(world);
    // The manager outlives scenes, so a menu loaded after a match finds the existing one and must
    // not add a second.
    if (!world.findObjectOfType<AdManager>()) buildRewards(world);

    uikit::addFittedCamera(world, kCameraViewSize, kCameraMinHalfWidth, kBackground);
    buildWanderers(world);

    platform::GameObject& canvasObj = world.createObject("MenuCanvas");
    uikit::addFittedCanvas(canvasObj, kCanvasReference);

    // Drawing order is creation order: the main menu at the bottom, the
    // popups over it, the start page over everything.
    buildMainMenu(world, canvasObj);
    buildSettingsPage(world, canvasObj);
    buildShop(world, canvasObj);
    buildOfferPopup(world, canvasObj);
    buildStartPage(world, canvasObj);
    // In the gap between the play buttons and the score panel.
    uikit::addToast(world, canvasObj, at(0, -255, 700, 84), menuArt(world).panelLight, 38);
    uikit::addTurnDevicePrompt(world);
}

}  // namespace game
