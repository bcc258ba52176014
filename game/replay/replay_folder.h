// The replays kept in the data folder: the last ten matches, in replays/,
// one file each, named by when they were recorded so that the names sort
// oldest first.
//
// A replay is written to a new file beside its final name and then renamed
// (platform::safe_file): a write cut short by a kill leaves either no new
// replay or a whole one, never half of one under a replay's name. Saving then drops the oldest files until ten are left and they take
// no more than kMaxReplayFolderBytes together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

constexpr size_t kReplaysKept = 10;
constexpr size_t kMaxReplayFolderBytes = 4 << 20;
constexpr const char* kReplayFolderName = "replays";

// `dataFolder`/replays.
std::string replayFolderOf(const std::string& dataFolder);

// Writes `bytes` as the newest replay of `folder` (made when missing) and
// drops what no longer fits. The file's path, or "" with `error` set.
std::string saveReplay(const std::string& folder, const std::string& bytes, std::string& error);

// The replays of `folder`, oldest first (regular files with a replay's
// name; temporary files and anything else are not listed).
std::vector<std::string> listReplays(const std::string& folder);

}  // namespace game
