/*
 * Turns font file names into full paths by searching folder trees on disk. Each name goes through
 * findFile, which tries the roots in order and returns the first match or an empty string. Body
 * faces go through require, which logs a miss, while the display face has its own fallback.
 */
#include "content/text/fonts.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace content {

namespace {

namespace fs = std::filesystem;

std::string findFile(const std::vector<std::string>& roots, const std::string& fileName) {
    std::error_code ec;
    for (const std::string& root : roots) {
        // The usual Debian places first: they spare walking the whole tree.
        for (const char* folder : {"truetype/dejavu", "truetype/comfortaa"}) {
            fs::path direct = fs::path(root) / folder / fileName;
            if (fs::is_regular_file(direct, ec)) return direct.string();
        }
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        // A root that is missing or cannot be opened sets ec, which skips the loop and moves the
        // search on to the next root.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName && it->is_regular_file(ec))
                return it->path().string();
        ec.clear();
    }
    return {};
}

std::string require(const std::vector<std::string>& roots, const std::string& fileName,
                    const std::string& package) {
    std::string path = findFile(roots, fileName);
    if (path.empty())
        platform::log::systemOnce("font:" + fileName,
                                  fmt::format("font {} not found; install the Debian package {} "
                                              "(text is not drawn until then)",
                                              fileName, package));
    return path;
}

}  // namespace

FontPaths findFonts() {
    return findFonts({"/usr/share/fonts", "/usr/local/share/fonts"});
}

FontPaths findFonts(const std::vector<std::string>& roots) {
    FontPaths paths;
    paths.body = require(roots, "DejaVuSans.ttf", "fonts-dejavu-core");
    paths.bodyBold = require(roots, "DejaVuSans-Bold.ttf", "fonts-dejavu-core");
    // Calls findFile directly, because a miss here needs a different message from the one in
    // require.
    paths.display = findFile(roots, "Comfortaa-Bold.ttf");
    if (paths.display.empty()) {
        platform::log::systemOnce("font:Comfortaa-Bold.ttf",
                                  "font Comfortaa-Bold.ttf not found (Debian package "
                                  "fonts-comfortaa); titles use DejaVu Sans Bold");
        // Relies on bodyBold being set above; if that is empty too, display stays empty.
        paths.display = paths.bodyBold;
    }
    return paths;
}

}  // namespace content
