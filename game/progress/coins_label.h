// A coin balance as the coin pills show it: in full up to six digits, and
// above that in millions or billions with three figures ("1.23 M", "2.14 B"),
// so that any balance the store can hold fits the pill's box on one line.
#pragma once

#include <string>

namespace game {

std::string coinsLabel(int coins);

}  // namespace game
