// A replay as bytes, and as a link. The bytes start with a small plain
// header (a mark, the format version, the rules version, the packed and
// unpacked sizes) and go on with the body packed by deflate; a link is the
// same bytes in base64url after "#replay=".
//
// Replays come from strangers (a file sent along, a link clicked), so the
// reader believes nothing: every size is bounded before anything is made
// for it, every field is checked against what the game can have recorded,
// and anything else is refused with one line saying what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/replay/replay.h"

namespace game {

// Never more than this, packed or unpacked: two hours of play packs into a
// small fraction of it.
constexpr size_t kMaxReplayBytes = 4 << 20;
constexpr std::string_view kReplayLinkMark = "#replay=";

std::string encodeReplay(const Replay& replay);

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;  // one line, when there is no replay
};
ReplayRead decodeReplay(std::string_view bytes);

// `page` is the address the link opens (the browser page's own); the part
// from "#replay=" on is all a reader needs.
std::string replayLink(const Replay& replay, std::string_view page);
// True when `text` is a link rather than a file's name.
bool looksLikeReplayLink(std::string_view text);
ReplayRead decodeReplayLink(std::string_view link);

std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text, size_t limit);

}  // namespace game
