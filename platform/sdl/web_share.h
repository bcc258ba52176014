// The browser's own ways to hand a link on, for the browser build: the
// system share sheet (navigator.share, offered mostly on phones) and the
// page's clipboard (navigator.clipboard), which SDL's clipboard does not
// reach there. Natively neither exists and both return false, so the SDL
// clipboard serves.
#pragma once

#include <string>

namespace platform {

// Whether a share sheet was asked for; the player may still dismiss it.
bool openWebShareSheet(const std::string& title, const std::string& url);
// Whether the browser took the text (the write itself finishes later).
bool copyToWebClipboard(const std::string& text);

}  // namespace platform
