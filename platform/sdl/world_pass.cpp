#include "platform/sdl/world_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace platform {

void WorldPass::draw(World& world, const Camera& camera, DrawContext& ctx) {
    spritesDrawn_ = labelsDrawn_ = 0;
    const Vec3 c = camera.transform().position();
    cameraX_ = c.x, cameraY_ = c.y;
    pixelsPerUnit_ = camera.orthographicSize > 0 ? ctx.height / (2 * camera.orthographicSize) : 1;
    const float ratio = screenOf(world).pixelRatio;
    smallestLabelPixels_ = kSmallestLabelPoints * (ratio > 0 ? ratio : 1);

    world.findObjectsOfType(sprites_);
    world.findObjectsOfType(labels_);
    items_.clear();
    uint32_t sequence = 0;
    for (SpriteRenderer* s : sprites_)
        items_.push_back({s->sortingOrder, sequence++, s, false});
    for (TextLabel* l : labels_)
        items_.push_back({l->sortingOrder, sequence++, l, true});
    // Most frames draw what the last one drew, in the same orders: the list
    // sorted then still holds. Comparing costs a fraction of sorting again.
    if (items_ != unsorted_) {
        unsorted_ = items_;
        // std::sort needs no scratch memory, unlike stable_sort; the sequence
        // number makes the order total, so it is stable all the same.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        std::swap(items_, sorted_);
    }
    for (const Item& item : sorted_) {
        if (item.label)
            drawLabel(*static_cast<TextLabel*>(item.component), ctx);
        else
            drawSprite(*static_cast<SpriteRenderer*>(item.component), ctx);
    }
}

void WorldPass::drawSprite(const SpriteRenderer& renderer, DrawContext& ctx) {
    const Sprite& s = renderer.sprite;
    if (!s.valid() || renderer.tint.a <= 0) return;
    const Transform& t = renderer.transform();
    const Vec3 p = t.position();
    const Vec3 scale = t.lossyScale();
    const Vec2 size = s.worldSize();
    const float w = size.x * scale.x, h = size.y * scale.y;
    const float cx = ctx.width / 2 + (p.x - cameraX_) * pixelsPerUnit_;
    // World y grows upwards and the renderer's downwards, hence the minus.
    const float cy = ctx.height / 2 - (p.y - cameraY_) * pixelsPerUnit_;
    // Width plus height is at least the diagonal, so with the pivot inside the picture this holds
    // at any rotation. fabs allows for mirrored, negative scales.
    const float reach = (std::fabs(w) + std::fabs(h)) * pixelsPerUnit_;
    if (cx + reach < 0 || cx - reach > ctx.width || cy + reach < 0 || cy - reach > ctx.height)
        return;

    // Asked for only after the view test, so a sprite out of view causes no upload here.
    const TexturePlacement tex = ctx.textures.get(s.texture);
    if (!tex.texture) return;

    // Edges are measured from the pivot, the point the sprite turns about: width 2 with pivot.x
    // 0.25 runs from -0.5 to 1.5.
    const float left = -s.pivot.x * w, right = (1 - s.pivot.x) * w;
    const float bottom = -s.pivot.y * h, top = (1 - s.pivot.y) * h;
    const float degrees = t.worldRotationZ();
    float cosA = 1, sinA = 0;
    if (degrees != 0) cosA = std::cos(degrees * kDegToRad), sinA = std::sin(degrees * kDegToRad);
    const float k = pixelsPerUnit_;
    auto corner = [&](float x, float y) {
        return SDL_FPoint{cx + (x * cosA - y * sinA) * k, cy - (x * sinA + y * cosA) * k};
    };
    // Same corner order as uv below; the two must match or the picture is drawn twisted.
    const SDL_FPoint corners[4] = {corner(left, top), corner(right, top), corner(right, bottom),
                                   corner(left, bottom)};
    const SDL_FPoint a = tex.uv(float(s.x), float(s.y)),
                     b = tex.uv(float(s.x + s.w), float(s.y + s.h));
    const SDL_FPoint uv[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    const Color& c = renderer.tint;
    ctx.batch.quad(tex.texture, corners, uv, toSdlColor(c.r, c.g, c.b, c.a));
    ++spritesDrawn_;
}

void WorldPass::drawLabel(const TextLabel& label, DrawContext& ctx) {
    if (label.text.empty() || label.fill.a <= 0) return;
    const Transform& t = label.transform();
    const Vec3 p = t.position();
    const float linePixels = label.lineHeight * std::fabs(t.lossyScale().y) * pixelsPerUnit_;
    if (linePixels < 4) return;  // unreadable at this zoom; skipping it saves the most glyphs
    const float cx = ctx.width / 2 + (p.x - cameraX_) * pixelsPerUnit_;
    const float cy = ctx.height / 2 - (p.y - cameraY_) * pixelsPerUnit_;
    // Generous: a label can be many lines wide.
    const float reach = linePixels * (4 + label.text.size());
    if (cx + reach < 0 || cx - reach > ctx.width || cy + linePixels < 0 ||
        cy - linePixels > ctx.height)
        return;
    TextStyle style;
    style.face = label.face;
    // A phone's screen packs three pixels into a point: the size that reads
    // on a desktop would come out too small there to read.
    style.size = std::max(linePixels / ctx.text.lineHeightPerEm(label.face), smallestLabelPixels_);
    style.fill = label.fill;
    style.outline = label.outline;
    style.outlineWidth = 0.12f;
    style.align = TextAlign::Center;
    ctx.text.draw(label.text, style, SDL_FRect{cx, cy, 0, 0});
    ++labelsDrawn_;
}

}  // namespace platform
