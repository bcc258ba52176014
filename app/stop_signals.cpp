/*
 * One handler serves all three signals and stores the number of the latest, which stopSignal()
 * hands to whoever polls it.
 */
#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

// A type that a handler may write while other code reads it.
volatile std::sig_atomic_t caught = 0;

void note(int signal) {
    caught = signal;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one is not caught
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return caught;
}

}  // namespace app
