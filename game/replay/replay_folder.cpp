#include "game/replay/replay_folder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/core/safe_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "match-";
constexpr std::string_view kSuffix = ".replay";
// What a write in progress is called (platform::safe_file).
constexpr std::string_view kTempSuffix = ".tmp";
// A temporary file this old was left by a write that never finished.
constexpr auto kStaleTemp = std::chrono::minutes(1);

bool isReplayName(const std::string& name) {
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

std::string stampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

void dropStaleTemps(const std::string& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix) || !name.ends_with(kTempSuffix) || !entry.is_regular_file(ec))
            continue;
        if (now - entry.last_write_time(ec) > kStaleTemp) fs::remove(entry.path(), ec);
    }
}

void prune(const std::string& folder, const std::string& keep) {
    std::vector<std::string> names = listReplays(folder);
    std::error_code ec;
    size_t total = 0;
    std::vector<uintmax_t> sizes;
    for (const std::string& n : names) {
        sizes.push_back(fs::file_size(fs::path(folder) / n, ec));
        total += ec ? 0 : sizes.back();
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t left = names.size() - i;
        if (left <= kReplaysKept && total <= kMaxReplayFolderBytes) break;
        if (names[i] == keep) break;  // the newest always stays
        fs::remove(fs::path(folder) / names[i], ec);
        total -= std::min<size_t>(total, sizes[i]);
    }
}

}  // namespace

std::string replayFolderOf(const std::string& dataFolder) {
    return (fs::path(dataFolder) / kReplayFolderName).string();
}

std::vector<std::string> listReplays(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A link is not followed: the folder holds the game's own files only.
        if (isReplayName(name) && entry.is_regular_file(ec) && !entry.is_symlink(ec))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string saveReplay(const std::string& folder, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec) || fs::is_symlink(folder, ec)) {
        error = "no folder for replays at " + folder;
        return {};
    }
    dropStaleTemps(folder);
    const std::string stamp = stampNow();
    std::string name;
    for (int n = 1; n < 1000 && name.empty(); ++n) {
        // Every name has the counter, so that two of one millisecond still
        // sort in the order they were written.
        char counter[16];  // room for any int, though n stays under 1000
        std::snprintf(counter, sizeof counter, "-%03d", n);
        std::string candidate = std::string(kPrefix) + stamp + counter + std::string(kSuffix);
        if (!fs::exists(fs::path(folder) / candidate, ec)) name = candidate;
    }
    if (name.empty()) {
        error = "no free replay name in " + folder;
        return {};
    }
    const std::string path = (fs::path(folder) / name).string();
    // A new file beside it, renamed over the name once whole.
    if (!platform::safe_file::writeReplacing(path, {{bytes.data(), bytes.size()}}, error)) return {};
    prune(folder, name);
    return path;
}

}  // namespace game
