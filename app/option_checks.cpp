#include "app/option_checks.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/store/key_value_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The longest name the store puts in its folder (the file and its log).
const std::string kLongestStoreName = std::string(platform::KeyValueStore::kFileName) + "-journal";

bool tooLong(const fs::path& p, size_t extra) {
    // PATH_MAX counts the terminating zero, hence >=, while NAME_MAX does not, hence > for each
    // part. With a PATH_MAX of 4096 and no extra, 4095 bytes pass and 4096 do not.
    if (p.native().size() + extra >= PATH_MAX) return true;
    for (const fs::path& part : p)
        if (part.native().size() > NAME_MAX) return true;
    return false;
}

bool writable(const fs::path& p) {
    return ::access(p.c_str(), W_OK) == 0;
}

// The folder a new file or folder at `p` would be made in.
fs::path parentOf(const fs::path& p) {
    const fs::path parent = p.parent_path();
    // A bare "run.json" has an empty parent path, which means the current folder.
    return parent.empty() ? fs::path(".") : parent;
}

std::string checkReport(const std::string& path) {
    const fs::path p(path);
    std::error_code ec;
    if (tooLong(p, 0)) return "--report " + path + ": the name is too long";
    if (fs::is_directory(p, ec)) return "--report " + path + " is a folder, not a file";
    if (fs::exists(fs::symlink_status(p, ec))) {
        // The report is written beside it and renamed over it: a pipe, a
        // device or a link there is not the game's to replace.
        if (!fs::is_regular_file(fs::symlink_status(p, ec)))
            return "--report " + path + " is not a regular file";
        if (!writable(p)) return "--report " + path + ": the file cannot be written";
        return "";
    }
    const fs::path folder = parentOf(p);
    if (!fs::exists(folder, ec)) return "--report " + path + ": there is no folder " + folder.string();
    if (!fs::is_directory(folder, ec))
        return "--report " + path + ": " + folder.string() + " is not a folder";
    if (!writable(folder)) return "--report " + path + ": the folder cannot be written";
    return "";
}

std::string checkDataDir(const std::string& path) {
    const fs::path p(path);
    std::error_code ec;
    if (tooLong(p, 1 + kLongestStoreName.size())) return "--data-dir " + path + ": the name is too long";
    if (fs::exists(p, ec)) {
        if (!fs::is_directory(p, ec)) return "--data-dir " + path + " is a file, not a folder";
        if (!writable(p)) return "--data-dir " + path + ": the folder cannot be written";
        return "";
    }
    // It will be made: its nearest existing ancestor must be a folder that
    // can take it.
    // A relative name climbs to the working folder ("c/d" -> "c" -> ".").
    fs::path ancestor = parentOf(p);
    while (!fs::exists(ancestor, ec)) {
        const fs::path up = ancestor.parent_path();
        if (up == ancestor) break;
        ancestor = up.empty() ? fs::path(".") : up;
    }
    if (!fs::is_directory(ancestor, ec))
        return "--data-dir " + path + " cannot be made: " + ancestor.string() + " is not a folder";
    if (!writable(ancestor))
        return "--data-dir " + path + " cannot be made: " + ancestor.string() + " cannot be written";
    return "";
}

}  // namespace

std::string checkPaths(const Options& options) {
    if (!options.reportPath.empty())
        if (std::string problem = checkReport(options.reportPath); !problem.empty()) return problem;
    if (!options.dataDir.empty())
        if (std::string problem = checkDataDir(options.dataDir); !problem.empty()) return problem;
    return "";
}

}  // namespace app
