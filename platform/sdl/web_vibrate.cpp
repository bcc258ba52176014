/*
 * Hands the length to the page through an EM_JS call, which does nothing when the page defines no
 * Module.spinVibrate.
 */
#include "platform/sdl/web_vibrate.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(void, spin_web_vibrate, (int milliseconds), {
    if (Module.spinVibrate) Module.spinVibrate(milliseconds);
});

namespace platform {

void vibrateInBrowser(int milliseconds) {
    spin_web_vibrate(milliseconds);
}

}  // namespace platform

#else

namespace platform {

void vibrateInBrowser(int) {}

}  // namespace platform

#endif
