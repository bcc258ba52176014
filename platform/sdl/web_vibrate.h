// A phone browser's vibration for the browser build: the page's own
// function (Module.spinVibrate), which asks navigator.vibrate where the
// browser has it and counts the calls. Natively there is none.
#pragma once

namespace platform {

void vibrateInBrowser(int milliseconds);

}  // namespace platform
