// The program in a browser page. A page gives no loop to sit in: main has to
// return to the browser, which then calls back once per animation frame.
// Before the first frame the saved progress is read back from the page's
// persistent storage (IndexedDB), which the browser only does asynchronously;
// after a frame that wrote to the store, the store's folder is written back.
// A hidden page (another tab, another app on a phone) counts as lost focus,
// which pauses a running match.
#pragma once

#include <string>

#include "app/options.h"
#include "app/pilot.h"

namespace app {

// Starts the run and hands the loop to the browser; returns at once.
void runInBrowser(const Options& options, const PilotSettings& pilot);

// Hands the page the line that says why the run cannot start with the
// options in its address, for the page to show in place of the game.
void showRefusalInPage(const std::string& line);

}  // namespace app
