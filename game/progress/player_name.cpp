#include "game/progress/player_name.h"

#include "platform/ui/text_clean.h"

namespace game {

std::string cleanPlayerName(const std::string& stored, const std::string& fallback) {
    std::string name = platform::cleanText(stored, kNameCharacterLimit);
    return name.empty() ? fallback : name;
}

}  // namespace game
