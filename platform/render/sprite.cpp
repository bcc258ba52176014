#include "platform/render/sprite.h"

#include <vector>

namespace platform {
namespace {
struct Texture {
    Bitmap bitmap;
    std::string name;
};
std::vector<Texture>& textures() {
    static std::vector<Texture> t(1);  // id 0 is "no texture"
    return t;
}
}  // namespace

TextureId registerTexture(Bitmap bitmap, std::string name) {
    textures().push_back({std::move(bitmap), std::move(name)});
    return static_cast<TextureId>(textures().size() - 1);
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
    return id > 0 && id < t.size() ? &t[id].bitmap : nullptr;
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
