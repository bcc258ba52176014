// spinarena: the game, and the command line that starts it in a known
// state, lets it play itself and reports what happened.
#include <cstdio>
#include <string>

#include "app/option_checks.h"
#include "app/options.h"
// The browser's page runs the frames from its own callback; the WebAssembly
// build for Node.js (SPIN_NODE) runs headless, in the same loop as a
// desktop's, so that its reports can be set beside the desktop's.
#if defined(__EMSCRIPTEN__) && !defined(SPIN_NODE)
#define SPIN_IN_PAGE 1
#include "app/browser_main.h"
#endif
#include "app/program.h"
#include "app/stop_signals.h"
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

// Options the run cannot start with: one line says why (then, for a
// mistyped option, the list of them). In a browser the page shows that
// line, as nobody reads the console there.
int refuse(const std::string& problem, const std::string& usage) {
    std::fprintf(stderr, "spinarena: %s\n%s", problem.c_str(), usage.c_str());
#ifdef SPIN_IN_PAGE
    app::showRefusalInPage("spinarena: " + problem);
#endif
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.options) return refuse(parsed.error, "\n" + app::usageText());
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
    if (std::string problem = app::checkPaths(options); !problem.empty())
        return refuse(problem, "");
    // In a window too: the window system turns only some of them into a
    // quit request, and a closed terminal (SIGHUP) would end the run
    // without its report.
    app::catchStopSignals();

    app::PilotSettings pilot;
    if (options.patience) pilot.matchPatience = *options.patience;
#ifdef SPIN_IN_PAGE
    // The browser runs the frames after main has returned.
    app::runInBrowser(options, pilot);
    return 0;
#else
    app::Program program(options, pilot);
    std::string error;
    if (!program.start(error)) {
        std::fprintf(stderr, "spinarena: %s\n", error.c_str());
        return 1;
    }
    while (program.frame() && !app::stopSignal()) {
    }
    const int status = program.finish();
    // Stopped by a signal: the report is written, and the exit status says
    // the run did not go the whole way, as the shell's convention has it.
    if (int signal = app::stopSignal()) return 128 + signal;
    return status;
#endif
}
