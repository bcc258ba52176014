// The program as a whole: frame-rate settings, focus, opening web
// addresses, the clipboard, the system's share sheet, a phone's vibration
// and quitting. The backend applies the settings, reports focus changes and
// installs the system's opener, clipboard, share sheet and vibration;
// headless and test runs record the addresses they would have opened and
// keep copied text in a clipboard of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/service.h"

namespace platform {

class World;

class Application : public Service {
  public:
    // -1: the display's rate.
    int targetFrameRate = -1;
    // 0: off; 1: wait for every vertical blank.
    int vSyncCount = 1;
    bool hasFocus = true;

    // Replaced by the window backend with the system's opener.
    std::function<bool(const std::string&)> urlOpener;
    // Opens the address; without an opener (headless) it is only recorded.
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Replaced by the window backend with the system clipboard.
    std::function<bool(const std::string&)> clipboardWriter;
    // Puts text on the clipboard; false when the system refused it. Without
    // a writer (headless) the text stays in this object's own clipboard.
    bool copyToClipboard(const std::string& text);
    const std::string& clipboardText() const { return clipboard_; }

    // The system's share sheet, where the platform has one (a browser that
    // offers it): a title and an address. Empty elsewhere. Returns whether
    // the sheet was shown.
    std::function<bool(const std::string& title, const std::string& url)> shareSheet;

    // The device's vibration, where the platform has one (a phone's
    // browser); empty elsewhere, and a buzz asked for is then nothing.
    std::function<void(int milliseconds)> vibrator;
    void vibrate(int milliseconds) {
        if (vibrator) vibrator(milliseconds);
    }

    // From the backend: focus lost (the app went to the background) or
    // back. Components that care compare hasFocus from frame to frame, which
    // needs no listener bookkeeping across scene loads.
    void setFocus(bool focused) { hasFocus = focused; }

  private:
    std::vector<std::string> opened_;
    std::string clipboard_;
};

Application& applicationOf(World& world);

// Percent-encodes a URL query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(const std::string& value);

}  // namespace platform
