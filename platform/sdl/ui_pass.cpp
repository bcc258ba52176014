#include "platform/sdl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/sdl/image_geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// The element's local plane in renderer pixels: a point (x, y) of its
// rectangle lands at origin + x * ex + y * ey. Under a canvas, world units
// are screen pixels from the lower-left; the renderer counts from the top.
struct Plane {
    Vec2 origin, ex, ey;
    SDL_FPoint at(float x, float y, float height) const {
        return {origin.x + ex.x * x + ey.x * y, height - (origin.y + ex.y * x + ey.y * y)};
    }
};

Plane planeOf(const Transform& t) {
    const Vec3 o = t.transformPoint({0, 0, 0});
    return {o.xy(), (t.transformPoint({1, 0, 0}) - o).xy(), (t.transformPoint({0, 1, 0}) - o).xy()};
}

Color shaded(Color c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// Corners (top-left, top-right, bottom-right, bottom-left) of a quad that
// keeps to the screen's axes and covers the centre of every pixel of the
// window (its edges land a rounding error off the window's).
bool coversScreen(const SDL_FPoint (&c)[4], const DrawContext& ctx) {
    const bool upright =
        c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    return upright && x0 <= 0.5f && y0 <= 0.5f && x1 >= ctx.width - 0.5f && y1 >= ctx.height - 0.5f;
}

}  // namespace

void UiPass::draw(World& world, DrawContext& ctx) {
    elementsDrawn_ = 0;
    // The order pointer presses are matched in, walked the other way.
    canvasesInDrawOrder(world, canvases_);
    for (Canvas* c : canvases_)
        drawTree(c->gameObject(), 1, ctx);
}

void UiPass::drawTree(const GameObject& object, float shade, DrawContext& ctx) {
    if (!object.activeSelf()) return;
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (const Button* b = object.getComponent<Button>();
        b && b->enabled() && b->pressed() && b->interactable())
        shade *= kPressedShade;
    if (rect) {
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            if (const auto* image = detail::componentAs<Image>(*component))
                drawImage(*image, *rect, shade, ctx);
            else if (const auto* text = detail::componentAs<Text>(*component))
                drawText(*text, *rect, shade, ctx);
        }
    }
    for (const GameObject* child : object.children())
        drawTree(*child, shade, ctx);
}

void UiPass::drawImage(const Image& image, const RectTransform& rect, float shade,
                       DrawContext& ctx) {
    if (image.tint.a <= 0) return;
    const Sprite* sprite = image.sprite.valid() ? &image.sprite : nullptr;
    TexturePlacement tex;
    tex.texture = ctx.atlas.texture();
    if (sprite) tex = ctx.textures.get(sprite->texture);
    if (!tex.texture) return;
    ImageQuads quads;
    const int count =
        imageQuads(rect.rect(), sprite, image.preserveAspect, image.fillAmount, quads);
    const Plane plane = planeOf(image.transform());
    const Color c = shaded(image.tint, shade);
    const SDL_Color color = toSdlColor(c.r, c.g, c.b, c.a);
    const SDL_FPoint white = ctx.atlas.whiteUv();
    for (int i = 0; i < count; ++i) {
        const ImageQuad& q = quads[i];
        const SDL_FPoint corners[4] = {
            plane.at(q.x0, q.y1, ctx.height), plane.at(q.x1, q.y1, ctx.height),
            plane.at(q.x1, q.y0, ctx.height), plane.at(q.x0, q.y0, ctx.height)};
        SDL_FPoint uv[4] = {white, white, white, white};
        if (sprite) {
            const SDL_FPoint a = tex.uv(q.u0, q.v0), b = tex.uv(q.u1, q.v1);
            uv[0] = {a.x, a.y}, uv[1] = {b.x, a.y}, uv[2] = {b.x, b.y}, uv[3] = {a.x, b.y};
        }
        if (count == 1 && color.a == 255 && (!sprite || tex.opaque) && coversScreen(corners, ctx))
            ctx.batch.coverAll();
        ctx.batch.quad(tex.texture, corners, uv, color);
    }
    ++elementsDrawn_;
}

void UiPass::drawText(const Text& text, const RectTransform& rect, float shade, DrawContext& ctx) {
    if (text.text.empty() || text.tint.a <= 0) return;
    // Text keeps to the screen's axes: its box is the rectangle's bounds.
    const Rect r = rect.rect();
    const Plane plane = planeOf(text.transform());
    const SDL_FPoint a = plane.at(r.x, r.y + r.height, ctx.height);
    const SDL_FPoint b = plane.at(r.x + r.width, r.y, ctx.height);
    const SDL_FRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y)};
    TextStyle style;
    style.face = text.face;
    style.size = text.fontSize * plane.ey.length();
    style.fill = shaded(text.tint, shade);
    if (text.outline) style.outline = shaded(text.outlineColor, shade);
    style.outlineWidth = 0.07f;
    style.align = text.alignment;
    style.wrap = text.overflow == TextOverflow::Wrap;
    style.overflow = text.overflow;
    ctx.text.draw(text.text, style, box);
    ++elementsDrawn_;
}

}  // namespace platform
