// spinarena: the game, and the command line that starts it in a known
// state, lets it play itself and reports what happened.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/program.h"
#include "content/gallery.h"
#include "platform/render/png_writer.h"

namespace {

int writeGallery(const std::string& path) {
    std::string error;
    if (!platform::writePng(content::paintGallery(), path, &error)) {
        std::fprintf(stderr, "spinarena: gallery not written: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "spinarena: %s\n\n%s", parsed.error.c_str(), app::usageText().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(app::versionText().c_str());
        return 0;
    }
    if (!options.galleryPath.empty()) return writeGallery(options.galleryPath);

    app::Program program(options);
    std::string error;
    if (!program.start(error)) {
        std::fprintf(stderr, "spinarena: %s\n", error.c_str());
        return 1;
    }
    while (program.frame()) {
    }
    return program.finish();
}
