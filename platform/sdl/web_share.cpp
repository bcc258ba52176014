#include "platform/sdl/web_share.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Both calls need the press that started them; the frame that handles the
// click runs soon enough after it for the browser to allow them. A refused
// promise (the sheet dismissed, the page not focused) is no error of ours.
EM_JS(int, spin_web_share, (const char* title, const char* url), {
    if (!navigator.share) return 0;
    navigator.share({title : UTF8ToString(title), url : UTF8ToString(url)}).catch(function(){});
    return 1;
});

EM_JS(int, spin_web_copy, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(){});
    return 1;
});

namespace platform {

bool openWebShareSheet(const std::string& title, const std::string& url) {
    return spin_web_share(title.c_str(), url.c_str()) != 0;
}

bool copyToWebClipboard(const std::string& text) {
    return spin_web_copy(text.c_str()) != 0;
}

}  // namespace platform

#else

namespace platform {

bool openWebShareSheet(const std::string&, const std::string&) {
    return false;
}

bool copyToWebClipboard(const std::string&) {
    return false;
}

}  // namespace platform

#endif
