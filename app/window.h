// The window backend as the program uses it: open it for a world, and save
// its last frame. Kept apart so that the rest of the program knows nothing
// of the backend's type.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/core/backend.h"

namespace platform {
class World;
}

namespace app {

// A window of the size and mode the options ask for. Nullptr, with one line
// in `error` that says why and what to do instead, when none can be opened.
std::unique_ptr<platform::Backend> openWindow(platform::World& world, const Options& options,
                                              std::string& error);
// Reads every frame back, so that a screenshot can be saved at exit.
void keepFrames(platform::Backend& backend);
// False when `backend` is not a window or the file cannot be written.
bool saveScreenshot(platform::Backend& backend, const std::string& path);
// Keeps the pictures the window paints for `world` in the data folder
// (`dataDir`, or the default one when empty), so that the next start reads
// them instead of painting them again. In the browser the folder is the page's saved
// folder, and the pictures are kept only when the page has named its build
// (a new build paints afresh, as a new program does on the desktop).
void keepPaintedPictures(platform::World& world, const std::string& dataDir);

}  // namespace app
