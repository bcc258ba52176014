/*
 * Turns the raw stored name into one fit to show. The result is cached in a service of the world,
 * and the text and fallback it came from serve as the cache's key.
 */
#include "game/progress/player_name.h"

#include "content/text/font_coverage.h"
#include "game/progress/progress_keys.h"
#include "platform/core/service.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text_clean.h"

namespace game {
namespace {

// The last name cleaned for a world, and the stored text and fallback it
// came from.
struct CleanedPlayerName : platform::Service {
    // Tells a cache never filled from one filled with empty strings.
    bool valid = false;
    std::string stored, fallback, name;
};

}  // namespace

std::string cleanPlayerName(const std::string& stored, const std::string& fallback) {
    std::string name = platform::cleanText(stored, kNameCharacterLimit, content::nameCanShow);
    // The fallback is returned as given, neither cleaned nor cut.
    return name.empty() ? fallback : name;
}

std::string storedPlayerName(platform::World& world, std::string_view fallback) {
    auto& last = world.findOrAddService<CleanedPlayerName>();
    const std::string_view stored =
        world.service<platform::KeyValueStore>().peekString(progress_keys::kMyName, fallback);
    // The fallback is compared too, since it can itself be the result.
    if (!last.valid || last.stored != stored || last.fallback != fallback) {
        last.stored.assign(stored.data(), stored.size());
        last.fallback.assign(fallback.data(), fallback.size());
        last.name = cleanPlayerName(last.stored, last.fallback);
        last.valid = true;
    }
    return last.name;
}

}  // namespace game
