// The browser page's side of replays. The page's address carries the replay
// on screen in its fragment ("#replay=..."), so that copying the address
// shares the match and opening it plays the match at once; when the replay
// is left, the fragment goes. The latest recorded match is offered to the
// page as a link too (Module.spinLatestReplay), for its tests and a share.
// Outside a browser these do nothing.
#pragma once

#include <string>

namespace app {

// `code`: the replay in base64url; empty takes the replay off the address.
void showReplayInAddress(const std::string& code);
void offerLatestReplay(const std::string& code);

}  // namespace app
