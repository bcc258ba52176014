// A scene's art for one world: made the first time the world builds the
// scene and kept as a world service, beside the texture registry that holds
// its pictures, so that a scene loaded again registers no texture twice.
// A sprite per spinner design sits beside it, each registered on its first
// request, as a scene shows only a few of the designs.
#pragma once

#include <array>
#include <optional>

#include "content/art/spinner_design.h"
#include "platform/core/service.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"

namespace game {

template <class Art>
struct ArtShelf final : platform::Service {
    std::optional<Art> art;
    std::array<platform::Sprite, content::kSpinnerDesignCount> designs;

    static ArtShelf& of(platform::World& world) { return world.findOrAddService<ArtShelf>(); }
    // The scene's art, made by `make()` the first time.
    template <class Make>
    const Art& get(Make&& make) {
        if (!art) art = make();
        return *art;
    }
    // Design `design0` (0-based; out of range gives the first), made by
    // `make(design0)` the first time.
    template <class Make>
    const platform::Sprite& design(int design0, Make&& make) {
        if (design0 < 0 || design0 >= content::kSpinnerDesignCount) design0 = 0;
        platform::Sprite& s = designs[static_cast<size_t>(design0)];
        if (!s.valid()) s = make(design0);
        return s;
    }
};

}  // namespace game
