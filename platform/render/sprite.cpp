#include "platform/render/sprite.h"

#include <vector>

#include "platform/core/assert.h"

namespace platform {
namespace {
struct Texture {
    Bitmap bitmap;
    std::string name;
    TexturePainter paint;  // set until the pixels are made
    int width = 0, height = 0;
};
std::vector<Texture>& textures() {
    static std::vector<Texture> t(1);  // id 0 is "no texture"
    return t;
}
}  // namespace

TextureId registerTexture(Bitmap bitmap, std::string name) {
    const int w = bitmap.width(), h = bitmap.height();
    textures().push_back({std::move(bitmap), std::move(name), nullptr, w, h});
    return static_cast<TextureId>(textures().size() - 1);
}

Sprite registerSprite(int width, int height, TexturePainter paint, std::string name,
                      float pixelsPerUnit) {
    Sprite s;
    s.w = width;
    s.h = height;
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    textures().push_back({Bitmap(), std::move(name), std::move(paint), width, height});
    s.texture = static_cast<TextureId>(textures().size() - 1);
    return s;
}

Sprite registerSprite(Bitmap bitmap, std::string name, float pixelsPerUnit) {
    Sprite s;
    s.w = bitmap.width();
    s.h = bitmap.height();
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = name;
    s.texture = registerTexture(std::move(bitmap), std::move(name));
    return s;
}

const Bitmap* textureBitmap(TextureId id) {
    auto& t = textures();
    if (id == 0 || id >= t.size()) return nullptr;
    Texture& texture = t[id];
    if (texture.paint) {
        texture.bitmap = texture.paint();
        texture.paint = nullptr;
        SPIN_ASSERT(texture.bitmap.width() == texture.width &&
                        texture.bitmap.height() == texture.height,
                    "a texture painted later came out another size than it was registered with");
    }
    return &texture.bitmap;
}

const std::string& textureName(TextureId id) {
    static const std::string none;
    auto& t = textures();
    return id > 0 && id < t.size() ? t[id].name : none;
}

size_t textureCount() {
    return textures().size() - 1;
}

}  // namespace platform
