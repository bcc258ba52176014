// Hands a web address to the desktop's opener (xdg-open on Linux), with the
// opener's own output thrown away: it and the browser it starts print
// screenfuls of their diagnostics on the terminal the game was started from.
#pragma once

#include <string>

namespace platform {

// True when the opener was started; whether a browser then shows the page
// is up to the desktop. Check the address (isWebAddress) first.
bool openLink(const std::string& url);

}  // namespace platform
