// The things that lie in the arena: food dots, the dots a body drops when it
// is eaten, coins and the three speed boosters. Each kind has its own outline
// so it reads at a glance even at a few pixels: food is a glossy ball, a
// dropped dot a cut crystal, a coin a gold disc with a star, and the boosters
// a green disc with one chevron, a blue rounded square with two and a magenta
// hexagon with three.
#pragma once

#include <array>

#include "platform/render/bitmap.h"

namespace content {

constexpr int kFoodColorCount = 8;
constexpr int kDroppedDotColorCount = 4;

const std::array<platform::Color, kFoodColorCount>& foodDotColors();
const std::array<platform::Color, kDroppedDotColorCount>& droppedDotColors();

platform::Bitmap paintFoodDot(platform::Color color, int sizePx);
platform::Bitmap paintDroppedDot(platform::Color color, int sizePx);
platform::Bitmap paintCoin(int sizePx);
// kind 1, 2 or 3, as the booster tags number them (clamped).
platform::Bitmap paintSpeedBooster(int kind, int sizePx);

}  // namespace content
