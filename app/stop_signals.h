// A headless run stopped by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a test
// runner's timeout, a closed terminal) ends like one whose time is up: the
// frame in progress finishes, the loop stops, and the report is written.
// The handler only notes the signal, which is all a handler may safely do;
// a second signal of the same kind ends the program at once.
#pragma once

namespace app {

void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace app
