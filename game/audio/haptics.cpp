#include "game/audio/haptics.h"

#include "game/progress/setting_utils.h"
#include "platform/core/world.h"
#include "platform/system/application.h"

namespace game {

void buzz(platform::World& world, Buzz what) {
    if (!SETTINGUTILS::flags().sound) return;
    // Long enough to feel through a case, short enough not to blur into the
    // next bite.
    platform::applicationOf(world).vibrate(what == Buzz::BotEaten ? 30 : 120);
}

}  // namespace game
