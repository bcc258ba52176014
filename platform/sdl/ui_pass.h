// Draws the UI canvases over the world: canvases by sorting order (then
// creation), and in each canvas its elements in tree order, parents under
// their children; hidden subtrees are skipped. A pressed button draws its
// subtree darker, the feedback a finger expects.
#pragma once

#include <vector>

#include "platform/sdl/draw_context.h"

namespace platform {

class Canvas;
class GameObject;
class Image;
class Text;
class RectTransform;
class World;

class UiPass {
  public:
    // Colour factor of a pressed button's subtree.
    static constexpr float kPressedShade = 0.78f;

    void draw(World& world, DrawContext& ctx);
    int elementsDrawn() const { return elementsDrawn_; }

  private:
    void drawTree(const GameObject& object, float shade, DrawContext& ctx);
    void drawImage(const Image& image, const RectTransform& rect, float shade, DrawContext& ctx);
    void drawText(const Text& text, const RectTransform& rect, float shade, DrawContext& ctx);

    std::vector<Canvas*> canvases_;
    int elementsDrawn_ = 0;
};

}  // namespace platform
