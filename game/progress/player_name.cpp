#include "game/progress/player_name.h"

#include "content/text/font_coverage.h"
#include "game/progress/progress_keys.h"
#include "platform/ui/text_clean.h"

namespace game {

std::string cleanPlayerName(const std::string& stored, const std::string& fallback) {
    std::string name = platform::cleanText(stored, kNameCharacterLimit, content::nameCanShow);
    return name.empty() ? fallback : name;
}

const std::string& storedPlayerName(const platform::KeyValueStore& store,
                                    std::string_view fallback) {
    struct Cleaned {
        bool valid = false;
        std::string stored, fallback, name;
    };
    static Cleaned last;
    const std::string_view stored = store.peekString(progress_keys::kMyName, fallback);
    if (!last.valid || last.stored != stored || last.fallback != fallback) {
        last.stored.assign(stored.data(), stored.size());
        last.fallback.assign(fallback.data(), fallback.size());
        last.name = cleanPlayerName(last.stored, last.fallback);
        last.valid = true;
    }
    return last.name;
}

}  // namespace game
