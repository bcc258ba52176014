// Keeps the ALSA library from printing its own diagnostics on standard error.
// Without a sound card SDL's ALSA driver has the library write eight lines
// of complaints before the game can say once, in its own words, that it
// runs silent.
#pragma once

namespace platform {

// Installs a handler that drops ALSA's messages. Call before SDL opens the
// audio device; harmless where there is no ALSA (it then does nothing).
void quietAlsa();

}  // namespace platform
