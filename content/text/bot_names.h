// The bots' two built-in name lists, one name per line, joined by a single
// line feed with none at the end: gamer tags for a match that looks online,
// and short given names for a match against the AI.
#pragma once

#include <string>

namespace content {

// 379 gamer tags of 3 to 19 letters, digits and spaces.
const std::string& onlinePlayerNames();
// 424 given names of 2 to 12 letters and digits, without spaces.
const std::string& offlinePlayerNames();

}  // namespace content
