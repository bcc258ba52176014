#include "game/progress/coins_label.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>

namespace game {

std::string coinsLabel(int coins) {
    const int64_t c = coins;
    if (c > -1000000 && c < 1000000) return std::to_string(coins);
    const int64_t size = c < 0 ? -c : c;
    const bool billions = size >= 1000000000;
    // Rounded down, so a balance never shows more than it is.
    const int64_t hundredths = size / (billions ? 10000000 : 10000);  // of the unit
    const char* unit = billions ? "B" : "M";
    const char* sign = c < 0 ? "-" : "";
    if (hundredths < 1000)
        return fmt::format("{}{}.{:02} {}", sign, hundredths / 100, hundredths % 100, unit);
    if (hundredths < 10000)
        return fmt::format("{}{}.{} {}", sign, hundredths / 100, hundredths % 100 / 10, unit);
    return fmt::format("{}{} {}", sign, hundredths / 100, unit);
}

}  // namespace game
