// The addresses the game may hand to the system's opener. The opener
// starts whatever program the system links to an address's scheme, so only
// web pages go through: an address built from stored or typed text must not
// open a local file or start another program.
#pragma once

#include <string_view>

namespace platform {

// An http or https address with no spaces or control characters.
bool isWebAddress(std::string_view url);

}  // namespace platform
