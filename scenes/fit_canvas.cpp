/*
 * Switches a canvas between matching width and matching height as the screen's shape changes,
 * checking on awake and on every update.
 */
#include "scenes/fit_canvas.h"

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace game::uikit {

float fittingMatch(platform::Vec2 screenSize, platform::Vec2 referenceResolution) {
    // Cross-multiplied, so no height is divided by. For 720 by 1280 against 1136 by 640, 460800 is
    // below 1454080, which gives 0.
    return screenSize.x * referenceResolution.y >= referenceResolution.x * screenSize.y ? 1.0f
                                                                                        : 0.0f;
}

void FitCanvas::awake() {
    fit();
}

void FitCanvas::update() {
    fit();
}

void FitCanvas::fit() {
    platform::Canvas* canvas = gameObject().getComponent<platform::Canvas>();
    if (!canvas) return;
    const platform::Vec2 screen = platform::screenOf(world()).size();
    const float match = fittingMatch(screen, canvas->referenceResolution);
    // Lays out again only when the matched side flips, not on every frame.
    if (match == canvas->matchWidthOrHeight) return;
    canvas->matchWidthOrHeight = match;
    canvas->layout(screen);
}

platform::Canvas& addFittedCanvas(platform::GameObject& obj, platform::Vec2 referenceResolution) {
    auto* canvas = obj.addComponent<platform::Canvas>();
    // Set before FitCanvas is added, since fit() reads it from awake() on.
    canvas->referenceResolution = referenceResolution;
    obj.addComponent<FitCanvas>();
    return *canvas;
}

}  // namespace game::uikit
