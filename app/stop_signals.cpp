#include "app/stop_signals.h"

#include <signal.h>
#include <time.h>

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

// Signals closer together than this are one request to stop: `timeout`
// sends its signal to the program and again to its process group, and a
// terminal's Ctrl-C can reach it twice the same way.
constexpr time_t kSameRequestSeconds = 2;

volatile std::sig_atomic_t caught = 0;
volatile time_t caughtAt = 0;

time_t nowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);  // safe in a handler
    return t.tv_sec;
}

void note(int signal) {
    if (caught == 0) {
        caught = signal;
        caughtAt = nowSeconds();
        return;
    }
    if (nowSeconds() - caughtAt < kSameRequestSeconds) return;
    // Asked again, later: the run did not end, so end it the default way.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return caught;
}

}  // namespace app
