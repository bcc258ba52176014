// A world with a screen and one canvas, and a quick way to hang laid-out
// elements on it, for the tests of the UI widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace uitest {

using platform::GameObject;
using platform::RectTransform;
using platform::Vec2;
using platform::Vec3;

// Writes every pointer event it gets into a shared log as "kind:object".
class Recorder final : public platform::Behaviour<Recorder>, public platform::PointerHandler {
  public:
    // Not owned, and null until UiFixture::record sets it; without it events only update last.
    std::vector<std::string>* log = nullptr;
    // A copy of the latest event of whatever kind, so after a drag it holds that drag's delta
    // until the next event replaces it.
    platform::PointerEventData last;
    void onPointerDown(const platform::PointerEventData& e) override { note("down", e); }
    void onDrag(const platform::PointerEventData& e) override { note("drag", e); }
    void onPointerUp(const platform::PointerEventData& e) override { note("up", e); }
    void onPointerClick(const platform::PointerEventData& e) override { note("click", e); }

  private:
    void note(const char* kind, const platform::PointerEventData& e) {
        last = e;
        if (log) log->push_back(std::string(kind) + ":" + gameObject().name);
    }
};

class UiFixture : public ::testing::Test {
  protected:
    // Declared before canvasObject, whose initialiser already creates an object in it.
    platform::World world;
    GameObject& canvasObject = world.createObject("Canvas");
    platform::Canvas* canvas = nullptr;
    std::vector<std::string> events;

    // The screen is sized before the canvas exists, so that first layout finds none. At 1920x1080
    // the scale is 1 and design units equal pixels, which lets tests give press points directly.
    UiFixture() {
        setScreen(1920, 1080);
        canvas = canvasObject.addComponent<platform::Canvas>();
    }

    // Lays out at once, so new world rectangles can be read without running a frame.
    void setScreen(int width, int height) {
        auto& screen = platform::screenOf(world);
        screen.width = width;
        screen.height = height;
        std::vector<platform::Canvas*> canvases;
        platform::layoutCanvases(world, canvases);
    }

    platform::EventSystem& eventSystem() { return platform::eventSystemOf(world); }

    // An element with a RectTransform anchored at one point and, unless told
    // otherwise, an Image that catches presses.
    GameObject& element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot,
                        Vec2 size, Vec2 anchoredPosition, bool image = true) {
        GameObject& obj = world.createObject(name, &parent);
        auto* rt = obj.addComponent<RectTransform>();
        // The anchor is a fraction of the parent and the pivot a fraction of the element; the
        // anchored position set below is the offset from one to the other.
        rt->setAnchors(anchor, pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchoredPosition);
        if (image) obj.addComponent<platform::Image>();
        return obj;
    }
    GameObject& centred(const std::string& name, GameObject& parent, Vec2 size,
                        Vec2 anchoredPosition = {}) {
        // With both in the middle, the position is the distance between centres: 200x100 at (-160,
        // 0) on the default canvas spans x 700..900 and y 490..590.
        return element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, anchoredPosition);
    }
    Recorder& record(GameObject& obj) {
        auto* r = obj.addComponent<Recorder>();
        // Recorders share one list, so the order of events between different objects is kept too.
        r->log = &events;
        return *r;
    }
    // Down and up at the same point with no move between, so a handler there gets down, up and
    // click but no drag.
    void tap(Vec2 at) {
        eventSystem().pointerDown(world, 0, at);
        eventSystem().pointerUp(world, 0, at);
    }
};

// x and y are the lower left corner, with y growing upwards.
inline void expectRect(const platform::Rect& r, float x, float y, float w, float h,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

}  // namespace uitest
