// Where the game's two type faces live on this system. Names and body text
// use DejaVu Sans (wide script coverage, from Debian's fonts-dejavu-core);
// titles and buttons use Comfortaa (fonts-comfortaa) for a rounder look, or
// DejaVu Sans Bold when it is not installed. A face that cannot be found is
// an empty path plus one line on the system log naming the package; the
// renderer then draws no text rather than failing.
#pragma once

#include <string>
#include <vector>

namespace content {

struct FontPaths {
    std::string body;
    std::string bodyBold;
    std::string display;
};

// Searches the system's font folders (once per call; callers keep the result).
FontPaths findFonts();
// The same search under the given folders, for tests and odd installs.
FontPaths findFonts(const std::vector<std::string>& roots);

}  // namespace content
