/*
 * Two layers of UI builders. uiRect and uiFill create a child object with a RectTransform, and
 * addImage, addText and addButton attach components to an object the caller already has. The toast
 * and the turn-device screen are put together from these, then given pointers to the parts they
 * work with. Objects are created through the world, and callers get back references or pointers to
 * adjust, such as a tint.
 */
#include "scenes/ui_kit.h"

#include "content/content_library.h"
#include "game/frontend/toast.h"
#include "game/frontend/turn_device_prompt.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/fit_canvas.h"

namespace game::uikit {

// The position is the pivot's offset from the anchor: with both at {0.5, 1} and a position of {0,
// -12}, the top edge is centred 12 units below the parent's top.
platform::GameObject& uiRect(platform::World& world, const std::string& name,
                             platform::GameObject& parent, const Place& place) {
    platform::GameObject& obj = world.createObject(name, &parent);
    auto* rect = obj.addComponent<platform::RectTransform>();
    rect->setAnchors(place.anchor, place.pivot);
    rect->setSizeDelta(place.size);
    rect->setAnchoredPosition(place.position);
    return obj;
}

// Takes no Place, since the size comes from the parent; a caption made this way is centred on its
// button whatever the button's size.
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

// `obj` needs its rectangle beforehand, as only components are added to it. The face goes on `obj`
// and the caption on a child named "Caption"; code that restyles a button later relies on that
// split. An empty caption creates no child at all.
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

// The Toast component sits on the holder, while the panel it is given is a separate child, with
// the label on that same child.
void addToast(platform::World& world, platform::GameObject& parent, const Place& place,
              const platform::Sprite& panel, float fontSize) {
    platform::GameObject& holder = uiRect(world, "Toast", parent, place);
    auto* toast = holder.addComponent<Toast>();
    platform::GameObject& face = uiFill(world, "Panel", holder);
    addImage(face, panel, {1, 1, 1, 0.92f})->raycastTarget = false;
    toast->panel = &face;
    toast->label = addText(face, "", fontSize, platform::FontFace::BodyBold);
}

void addTurnDevicePrompt(platform::World& world) {
    const content::ContentLibrary& library = content::ContentLibrary::of(world);
    // One sprite serves the cover, the phone and its screen; the tint alone tells them apart.
    const platform::Sprite& panel = library.sprite(content::Art::PanelLight);
    platform::GameObject& canvasObj = world.createObject("TurnDevice");
    // An upright reference: on an upright screen the canvas matches its
    // width, so the words are as large as on a landscape phone.
    addFittedCanvas(canvasObj, {720, 1280}).sortingOrder = 1000;
    auto* prompt = canvasObj.addComponent<TurnDevicePrompt>();

    platform::GameObject& cover = uiFill(world, "Cover", canvasObj);
    addImage(cover, panel, platform::Color::rgb(20, 24, 64));
    // Everything that follows is a child of the cover, so the component needs only this one
    // pointer to reach the whole picture.
    prompt->panel = &cover;
    // A phone on its side, and the turn it takes.
    platform::GameObject& phone =
        uiRect(world, "Phone", cover, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {300, 170}});
    addImage(phone, panel, platform::Color::rgb(255, 214, 64))->raycastTarget = false;
    // 236 by 130 centred in 300 by 170 leaves a yellow rim 32 units wide at the sides and 20 above
    // and below.
    platform::GameObject& screen =
        uiRect(world, "Screen", phone, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {236, 130}});
    addImage(screen, panel, platform::Color::rgb(40, 46, 110))->raycastTarget = false;
    platform::GameObject& turn =
        uiRect(world, "Turn", cover, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 360}, {200, 150}});
    addText(turn, "\u21BB", 120, platform::FontFace::BodyBold);
    // The rows are placed by hand from the centre: the title spans -10 to -110 and the line below
    // it -110 to -230, so they touch without overlapping. A taller title would need the line moved
    // down. Both widths, 660 and 620, stay within the 720 of the reference.
    platform::GameObject& title =
        uiRect(world, "Title", cover, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {660, 100}});
    addText(title, "Turn your device", 64, platform::FontFace::Display)->tint =
        platform::Color::rgb(255, 214, 64);
    platform::GameObject& line =
        uiRect(world, "Line", cover, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {620, 120}});
    addText(line, "Spin Arena is played with the screen sideways", 38);
}

}  // namespace game::uikit
