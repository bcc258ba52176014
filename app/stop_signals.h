// A run (headless or in a window) stopped by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a test
// runner's timeout, a closed terminal) ends like one whose time is up: the
// frame in progress finishes, the loop stops, and the report is written.
// The handler only notes the signal, which is all a handler may safely do.
// Signals that come together (as `timeout` sends them, to the program and
// to its group) are one request; one that comes seconds after the first,
// while the run still has not ended, ends the program at once.
#pragma once

namespace app {

void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace app
