#include "platform/sdl/alsa_quiet.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

namespace {

// The shape of ALSA's error handler (snd_lib_error_handler_t).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsa() {
    // SDL loads ALSA itself, at run time; the same library opened here is the
    // one it gets, so the handler reaches SDL's calls. The handle is kept for
    // the life of the process, as the handler must outlive every call.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(dropMessage);
}

#else

void quietAlsa() {}

#endif

}  // namespace platform
