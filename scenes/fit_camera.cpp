/*
 * Sets the orthographic size of the camera on the same object at start and again on every update,
 * so a size written elsewhere lasts only until the next update.
 */
#include "scenes/fit_camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace game::uikit {

float fittingViewSize(platform::Vec2 screenSize, float viewHalfHeight, float minHalfWidth) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return viewHalfHeight;
    // With both minimums 7.5, a 720 by 1280 screen gives 7.5 * 1280 / 720, about 13.3.
    return std::max(viewHalfHeight, minHalfWidth * screenSize.y / screenSize.x);
}

void FitCamera::start() {
    fit();
}

void FitCamera::update() {
    fit();
}

void FitCamera::fit() {
    if (auto* camera = gameObject().getComponent<platform::Camera>())
        camera->orthographicSize =
            fittingViewSize(platform::screenOf(world()).size(), viewHalfHeight, minHalfWidth);
}

}  // namespace game::uikit
