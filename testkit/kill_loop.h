// Crash tests: a child process does the work, telling the parent through a
// pipe what it has finished, and is killed with SIGKILL at a moment the test
// chooses; the parent then checks that everything it was told survived.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace spintest {

// How many times a crash test kills its child: `fallback`, or more when
// SPIN_CRASH_KILLS asks for them.
inline int crashKills(int fallback) {
    const char* asked = std::getenv("SPIN_CRASH_KILLS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > fallback ? n : fallback;
}

// Runs `work(say)` in a child for `runFor`, then kills it. `say(v)` sends v
// to the parent once the work it stands for is done; the values come back
// in order. The child never returns into the test program.
inline std::vector<int64_t> runAndKill(
    const std::function<void(const std::function<void(int64_t)>&)>& work,
    std::chrono::microseconds runFor) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int out = fds[1];
        work([out](int64_t v) {
            if (write(out, &v, sizeof v) != sizeof v) _exit(3);
        });
        _exit(0);
    }
    close(fds[1]);
    std::this_thread::sleep_for(runFor);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<int64_t> said;
    int64_t v = 0;
    while (read(fds[0], &v, sizeof v) == sizeof v)
        said.push_back(v);
    close(fds[0]);
    return said;
}

}  // namespace spintest
