/*
 * Fills a world with the services that game code later looks up in it. The store goes in first and
 * is the only one that depends on the config. The calls after it discard their results, being made
 * for the effect of attaching.
 */
#include "game/services.h"

#include "content/content_library.h"
#include "game/match/match_session.h"
#include "game/progress/setting_utils.h"
#include "game/replay/match_tape.h"
#include "platform/audio/audio_output.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world2d.h"
#include "platform/render/gui.h"
#include "platform/render/screen.h"
#include "platform/store/key_value_store.h"
#include "platform/system/application.h"
#include "platform/ui/event_system.h"

namespace game {

void attachServices(platform::World& world, const ServicesConfig& config) {
    // A store attached beforehand is kept, and the config is then not read at all. With
    // inMemoryStore set, dataFolder is ignored.
    if (!world.findService<platform::KeyValueStore>()) {
        if (config.inMemoryStore)
            world.addService<platform::KeyValueStore>(platform::KeyValueStore::InMemory{});
        else
            world.addService<platform::KeyValueStore>(config.dataFolder);
    }
    platform::physicsOf(world);
    world.findOrAddService<platform::ObjectPool>();
    platform::eventSystemOf(world);
    platform::inputOf(world);
    platform::applicationOf(world);
    platform::screenOf(world);
    platform::guiOf(world);
    platform::audioOutputOf(world);
    content::ContentLibrary::of(world);
    world.findOrAddService<MatchSession>();
    world.findOrAddService<SettingFlags>();
    MatchTape::of(world);
}

}  // namespace game
