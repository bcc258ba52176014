// Small builders for the UI of every scene (the match screen's HUD, the
// menu pages, the splash): a rectangle placed by anchor, and the image,
// text and button that go on it. Positions and sizes are in the canvas's
// reference units.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"

namespace platform {
class World;
class GameObject;
class Image;
class Text;
class Button;
}  // namespace platform

namespace game::uikit {

struct Place {
    platform::Vec2 anchor{0.5f, 0.5f};
    platform::Vec2 pivot{0.5f, 0.5f};
    platform::Vec2 position;  // anchored position
    platform::Vec2 size{100, 100};
};

platform::GameObject& uiRect(platform::World& world, const std::string& name,
                             platform::GameObject& parent, const Place& place);
// A rectangle that fills its parent.
platform::GameObject& uiFill(platform::World& world, const std::string& name,
                             platform::GameObject& parent);
platform::Image* addImage(platform::GameObject& obj, const platform::Sprite& sprite,
                          platform::Color tint = {1, 1, 1, 1});
platform::Text* addText(platform::GameObject& obj, const std::string& text, float fontSize,
                        platform::FontFace face = platform::FontFace::BodyBold,
                        platform::TextAlign align = platform::TextAlign::Center);
// A button face with a caption centred on it.
platform::Button* addButton(platform::World& world, platform::GameObject& obj,
                            const platform::Sprite& face, const std::string& caption,
                            float fontSize, std::function<void()> onClick);

// The screen's toast (game/frontend/toast.h), placed at `place` on `parent`;
// build it after the pages so it shows over them. Presses go through it.
void addToast(platform::World& world, platform::GameObject& parent, const Place& place,
              const platform::Sprite& panel, float fontSize);

// The turn-your-device screen (game/frontend/turn_device_prompt.h) on a
// canvas of its own over every other one.
void addTurnDevicePrompt(platform::World& world);

}  // namespace game::uikit
