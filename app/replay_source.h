// What --replay names, read into a replay: a link (anything holding
// "#replay=") or a file. Either may come from a stranger, so the file is
// read only when it is a regular one of a replay's size at most, and the
// bytes go through the checked reader.
#pragma once

#include <string>

#include "game/replay/replay_codec.h"

namespace app {

// On failure, `error` is one line naming the file or link and what is wrong.
game::ReplayRead readReplayArgument(const std::string& fileOrLink);

}  // namespace app
