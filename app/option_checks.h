// Checks of the paths on the command line against the file system, made
// before the run starts: a report that could not be written, or a data
// folder that cannot hold the saved progress, is said at once (one line,
// exit status 2) instead of after a long run, or not at all.
#pragma once

#include <string>

#include "app/options.h"

namespace app {

// "" when every path given can be used; otherwise what is wrong with the
// first one that cannot.
std::string checkPaths(const Options& options);

}  // namespace app
