#include "platform/sdl/link_opener.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/types.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#else
#include <SDL.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

bool openLink(const std::string& url) {
    // Two forks, so that the opener (which may run as long as the browser
    // does) belongs to init and never waits as a zombie on the game; the
    // first child only lives long enough to start it.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return true;  // reaped elsewhere (SIGCHLD ignored): it did start
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#else

bool openLink(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

#endif

}  // namespace platform
