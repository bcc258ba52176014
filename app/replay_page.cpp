#include "app/replay_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

// The same library serves the Node.js build, which has no page.
#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, setAddressReplay, (const char* code), {
    if (typeof location === "undefined") return;
    const c = UTF8ToString(code);
    // The page's own options (?args=...) are no part of a shared match.
    const base = location.pathname;
    if (c) history.replaceState(null, "", base + "#replay=" + c);
    else if (location.hash.startsWith("#replay=")) history.replaceState(null, "", base);
    Module.spinReplayLink = c ? location.href : null;
});
EM_JS(void, setLatestReplay, (const char* code), {
    if (typeof location === "undefined") return;
    Module.spinLatestReplay = location.origin + location.pathname + "#replay=" + UTF8ToString(code);
});
// clang-format on

void showReplayInAddress(const std::string& code) { setAddressReplay(code.c_str()); }
void offerLatestReplay(const std::string& code) { setLatestReplay(code.c_str()); }
#else
void showReplayInAddress(const std::string&) {}
void offerLatestReplay(const std::string&) {}
#endif

}  // namespace app
