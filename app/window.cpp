#include "app/window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "content/content_library.h"
#include "content/text/fonts.h"
#include "platform/render/texture_registry.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/key_value_store.h"

namespace app {

#ifdef __EMSCRIPTEN__
namespace {
// A number the page gives for the build it serves (made from the program's
// and its data's contents), 0 when it has none. The executable's own stamp
// cannot be read in a browser.
// clang-format off
EM_JS(double, pageBuildStamp, (), { return Module.spinBuildStamp || 0; });
// clang-format on
}  // namespace
#endif

std::unique_ptr<platform::Backend> openWindow(platform::World& world, const Options& options,
                                              std::string& error) {
    content::FontPaths fonts = content::findFonts();
    platform::SdlBackendConfig config;
    config.bodyFont = fonts.body;
    config.bodyBoldFont = fonts.bodyBold;
    config.displayFont = fonts.display;
    // Without a requested size the config's own defaults stand.
    if (options.window) {
        config.width = options.window->width;
        config.height = options.window->height;
    }
    config.fullscreen = options.fullscreen;
    config.skipUnchangedFrames = true;
#ifdef __EMSCRIPTEN__
    // A page may make sound only once the player has touched it.
    config.soundOnFirstInput = true;
#endif
    auto backend = std::make_unique<platform::SdlBackend>(world, config);
    // The constructor reports failure through ok(), and the message must be copied before the
    // return destroys the backend.
    if (!backend->ok()) {
        error = backend->error() + "; run it inside a desktop session, or with --headless";
        return nullptr;
    }
    return backend;
}

void keepFrames(platform::Backend& backend) {
    if (auto* sdl = dynamic_cast<platform::SdlBackend*>(&backend)) sdl->setKeepLastFrame(true);
}

bool saveScreenshot(platform::Backend& backend, const std::string& path) {
    auto* sdl = dynamic_cast<platform::SdlBackend*>(&backend);
    return sdl && sdl->saveScreenshot(path);
}

void keepPaintedPictures(platform::World& world, const std::string& dataDir) {
    const std::string folder =
        dataDir.empty() ? platform::KeyValueStore::defaultDataFolder() : dataDir;
    if (folder.empty()) return;
#ifdef __EMSCRIPTEN__
    const uint64_t program = uint64_t(pageBuildStamp());
    if (program == 0) return;  // an unknown build could read another build's pictures
    // The page reads its whole saved folder back before the game starts,
    // not a picture when it is needed: the 6 MB kept after one match cost
    // a slowed phone's start a tenth of a second more than the menu's 2.6,
    // and every design's 20 MB would cost more than painting the menu's.
    const uintmax_t cap = 8u << 20;
#else
    const uint64_t program = platform::PictureCache::programStamp();
    const uintmax_t cap = platform::PictureCache::kSizeCap;
#endif
    platform::texturesOf(world).usePictureCache(
        platform::PictureCache(folder + "/pictures", content::kPicturesVersion ^ program, cap));
}

}  // namespace app
