// Where the store file lives, and how a damaged one is set aside so that a
// fresh store can take its place without losing what was in it.
#pragma once

#include <string>

namespace platform::store_file {

// $XDG_DATA_HOME/spinarena, else $HOME/.local/share/spinarena; "" when
// neither gives an absolute path (a relative one would follow the working
// directory, so a save would seem to vanish between runs).
std::string defaultDataFolder();

// Renames `file` to "<file>.damaged-<UTC time>" (with "-2", "-3"... when that
// name is taken), taking along the write-ahead log and journal SQLite may
// have left beside it: a log left behind would be played back into the fresh
// file that takes this one's place. False, with `error` set, when the file
// cannot be renamed.
bool moveAside(const std::string& file, std::string& movedTo, std::string& error);

}  // namespace platform::store_file
