#include "platform/store/store_file.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace platform::store_file {
namespace fs = std::filesystem;

namespace {
std::string absoluteOrEmpty(const char* value) {
    return value && value[0] == '/' ? std::string(value) : std::string();
}
}  // namespace

std::string defaultDataFolder() {
    if (std::string xdg = absoluteOrEmpty(std::getenv("XDG_DATA_HOME")); !xdg.empty())
        return (fs::path(xdg) / "spinarena").string();
    if (std::string home = absoluteOrEmpty(std::getenv("HOME")); !home.empty())
        return (fs::path(home) / ".local" / "share" / "spinarena").string();
    return {};
}

bool moveAside(const std::string& file, std::string& movedTo, std::string& error) {
    const std::string stem =
        fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", file, fmt::gmtime(std::time(nullptr)));
    std::error_code ec;
    std::string target = stem;
    for (int n = 2; fs::exists(target, ec); ++n)
        target = fmt::format("{}-{}", stem, n);

    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = file + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);  // better lost than replayed into the new file
    }
    movedTo = target;
    return true;
}

}  // namespace platform::store_file
