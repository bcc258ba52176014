/*
 * Passes web addresses and copied text to callbacks when they are installed, and keeps its own
 * record of both. It also encodes text for use in a query.
 */
#include "platform/system/application.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

void Application::openUrl(const std::string& url) {
    opened_.push_back(url);
    if (urlOpener && !urlOpener(url))
        log::systemOnce("url-open-failed " + url, "could not open a web address: " + url);
}

bool Application::copyToClipboard(const std::string& text) {
    // A refused copy leaves clipboard_ with its previous text.
    if (clipboardWriter && !clipboardWriter(text)) return false;
    clipboard_ = text;
    return true;
}

Application& applicationOf(World& world) {
    return world.findOrAddService<Application>();
}

std::string encodeQueryValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // Each byte becomes two hex digits, high half first: a space (0x20) gives %20, and a
            // two-byte UTF-8 letter gives two such groups.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace platform
