#include "scenes/ui_kit.h"

#include "game/frontend/toast.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game::uikit {

platform::GameObject& uiRect(platform::World& world, const std::string& name,
                             platform::GameObject& parent, const Place& place) {
    platform::GameObject& obj = world.createObject(name, &parent);
    auto* rect = obj.addComponent<platform::RectTransform>();
    rect->setAnchors(place.anchor, place.pivot);
    rect->sizeDelta = place.size;
    rect->setAnchoredPosition(place.position);
    return obj;
}

platform::GameObject& uiFill(platform::World& world, const std::string& name,
                             platform::GameObject& parent) {
    platform::GameObject& obj = world.createObject(name, &parent);
    auto* rect = obj.addComponent<platform::RectTransform>();
    rect->stretchToParent();
    return obj;
}

platform::Image* addImage(platform::GameObject& obj, const platform::Sprite& sprite,
                          platform::Color tint) {
    auto* image = obj.addComponent<platform::Image>();
    image->sprite = sprite;
    image->tint = tint;
    return image;
}

platform::Text* addText(platform::GameObject& obj, const std::string& text, float fontSize,
                        platform::FontFace face, platform::TextAlign align) {
    auto* label = obj.addComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->face = face;
    label->alignment = align;
    return label;
}

platform::Button* addButton(platform::World& world, platform::GameObject& obj,
                            const platform::Sprite& face, const std::string& caption,
                            float fontSize, std::function<void()> onClick) {
    addImage(obj, face);
    auto* button = obj.addComponent<platform::Button>();
    button->addListener(std::move(onClick));
    if (!caption.empty()) {
        platform::GameObject& label = uiFill(world, "Caption", obj);
        addText(label, caption, fontSize, platform::FontFace::Display);
    }
    return button;
}

void addToast(platform::World& world, platform::GameObject& parent, const Place& place,
              const platform::Sprite& panel, float fontSize) {
    platform::GameObject& holder = uiRect(world, "Toast", parent, place);
    auto* toast = holder.addComponent<Toast>();
    platform::GameObject& face = uiFill(world, "Panel", holder);
    addImage(face, panel, {1, 1, 1, 0.92f})->raycastTarget = false;
    toast->panel = &face;
    toast->label = addText(face, "", fontSize, platform::FontFace::BodyBold);
}

}  // namespace game::uikit
