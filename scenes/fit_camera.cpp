/*
 * Works out half the view's height from the screen's width and height and writes it to the camera
 * on the same object, at start and again on every update. Another value put in orthographicSize
 * therefore lasts only until the next update.
 */
#include "scenes/fit_camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace game::uikit {

float fittingViewSize(platform::Vec2 screenSize, float viewHalfHeight, float minHalfWidth) {
    // A screen without area has no shape to fit, and a zero width would divide by zero below.
    if (screenSize.x <= 0 || screenSize.y <= 0) return viewHalfHeight;
    // With both sizes 7.5, a 720 by 1280 screen gives 7.5 * 1280 / 720, about 13.3.
    return std::max(viewHalfHeight, minHalfWidth * screenSize.y / screenSize.x);
}

platform::Camera& addFittedCamera(platform::World& world, float viewHalfHeight, float minHalfWidth,
                                  platform::Color background) {
    platform::GameObject& obj = world.createObject("Main Camera");
    obj.transform().setPosition({0, 0, -10});
    auto* camera = obj.addComponent<platform::Camera>();
    camera->orthographicSize = viewHalfHeight;
    auto* fit = obj.addComponent<FitCamera>();
    fit->viewHalfHeight = viewHalfHeight;
    fit->minHalfWidth = minHalfWidth;
    camera->backgroundColor = background;
    return *camera;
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
