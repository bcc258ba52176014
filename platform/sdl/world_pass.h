// Draws the world as the main camera sees it: every live sprite renderer
// and world text label, ordered by sorting order and, within one order, by
// creation. Sprites off the screen are skipped before they cost a quad.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/draw_context.h"

namespace platform {

class Camera;
class Component;
class SpriteRenderer;
class TextLabel;
class World;

class WorldPass {
  public:
    // Labels drawn are never smaller than this, in points (CSS pixels in a
    // browser), whatever the zoom.
    static constexpr float kSmallestLabelPoints = 9;

    void draw(World& world, const Camera& camera, DrawContext& ctx);
    int spritesDrawn() const { return spritesDrawn_; }
    int labelsDrawn() const { return labelsDrawn_; }

  private:
    struct Item {
        int order;
        uint32_t sequence;  // creation order; sprites before labels at one order
        Component* component;
        bool label;
        bool operator==(const Item&) const = default;
    };
    void drawSprite(const SpriteRenderer& sprite, DrawContext& ctx);
    void drawLabel(const TextLabel& label, DrawContext& ctx);

    std::vector<SpriteRenderer*> sprites_;
    std::vector<TextLabel*> labels_;
    // This frame's list in creation order; the last frame's before and
    // after sorting.
    std::vector<Item> items_, unsorted_, sorted_;
    // The view of this frame: centre, pixels per world unit.
    float cameraX_ = 0, cameraY_ = 0, pixelsPerUnit_ = 1;
    float smallestLabelPixels_ = kSmallestLabelPoints;
    int spritesDrawn_ = 0, labelsDrawn_ = 0;
};

}  // namespace platform
