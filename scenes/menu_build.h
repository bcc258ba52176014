// The pieces the menu scene is built from, one builder per page. Each takes
// the canvas to build under and returns the page's component, wired to its
// elements and buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "scenes/ui_kit.h"

namespace platform {
class GameObject;
class World;
class Text;
}  // namespace platform

namespace game {
class startPage;
class menuPageHandler;
class settingsPage;
class upgradePage;
class watchVideoPop2;
class AdManager;
}  // namespace game

namespace game::menu {

using uikit::Place;

// A centred place: anchored at the middle of the parent.
inline Place at(float x, float y, float w, float h) {
    return Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}

platform::GameObject& imageAt(platform::World& world, const std::string& name,
                              platform::GameObject& parent, const Place& place,
                              const platform::Sprite& sprite, platform::Color tint = {1, 1, 1, 1});
platform::Text* textAt(platform::World& world, const std::string& name,
                       platform::GameObject& parent, const Place& place, const std::string& text,
                       float size, platform::FontFace face = platform::FontFace::Display,
                       platform::Color color = {1, 1, 1, 1});
platform::GameObject& buttonAt(platform::World& world, const std::string& name,
                               platform::GameObject& parent, const Place& place,
                               const platform::Sprite& face, const std::string& caption,
                               float captionSize, std::function<void()> onClick);
// A round icon button with a glyph (drawn in the body face, which has the
// symbols) and a caption under it.
platform::GameObject& roundButtonAt(platform::World& world, const std::string& name,
                                    platform::GameObject& parent, const Place& place,
                                    const platform::Sprite& face, const std::string& glyph,
                                    const std::string& caption, std::function<void()> onClick);
// A full-screen dimming layer that also catches presses meant for the page below.
void dimBehind(platform::World& world, platform::GameObject& page);

// A popup: a page over the whole canvas with its component, the dimming
// layer behind it and its panel, which the component opens and closes.
template <class Page>
struct Popup {
    platform::GameObject& page;
    Page& component;
    platform::GameObject& panel;
};
template <class Page>
Popup<Page> buildPopup(platform::World& world, platform::GameObject& canvas,
                       const std::string& name, const Place& panelPlace,
                       const platform::Sprite& panelArt) {
    platform::GameObject& page = uikit::uiFill(world, name, canvas);
    Page& component = *page.addComponent<Page>();
    dimBehind(world, page);
    platform::GameObject& panel = imageAt(world, "Panel", page, panelPlace, panelArt);
    component.popUp = &panel;
    return {page, component, panel};
}

startPage& buildStartPage(platform::World& world, platform::GameObject& canvas);
menuPageHandler& buildMainMenu(platform::World& world, platform::GameObject& canvas);
settingsPage& buildSettingsPage(platform::World& world, platform::GameObject& canvas);
upgradePage& buildShop(platform::World& world, platform::GameObject& canvas);
watchVideoPop2& buildOfferPopup(platform::World& world, platform::GameObject& canvas);
// The rewards manager and its video card, on one keep-alive root.
AdManager& buildRewards(platform::World& world);

}  // namespace game::menu
