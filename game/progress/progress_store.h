// The key-value store that saved progress reads and writes: the one attached
// to the running world. Progress code is static by design (it has no scene
// object), so it reaches the store through the current world.
#pragma once

#include "platform/store/key_value_store.h"

namespace game {

platform::KeyValueStore& progressStore();

}  // namespace game
