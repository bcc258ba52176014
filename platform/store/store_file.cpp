/*
 * Handles the store's files by name and raw bytes, without SQLite, so they can be judged and moved
 * before it opens them. The header, log and file-kind checks only read, while the two move
 * functions rename files to an unused timestamped name. No state is kept between calls, and
 * filesystem failures come back as return values or error text.
 */
#include "platform/store/store_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/core/safe_file.h"
#include "platform/store/store_log.h"

namespace platform::store_file {
namespace fs = std::filesystem;

namespace {
// An unset, empty or relative value comes out as "", so a relative XDG_DATA_HOME falls through to
// HOME.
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

namespace {

// "<file>.<what>-<UTC time>", with "-2", "-3"... when that name is taken.
std::string freeName(const std::string& file, const char* what) {
    const std::string stem =
        fmt::format("{}.{}-{:%Y%m%d-%H%M%S}", file, what, fmt::gmtime(std::time(nullptr)));
    std::error_code ec;
    std::string target = stem;
    // A rename would silently replace a file already at the target. The "-wal" name is tested too
    // because moveAside() puts the log there.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = fmt::format("{}-{}", stem, n);
    return target;
}

// The "-shm" file is SQLite's index of the log, rebuilt from the log when
// missing: it holds no data, and one left from the file that went could
// only mislead the file that comes.
void dropIndex(const std::string& file) {
    std::error_code ec;
    fs::remove(file + "-shm", ec);
}

}  // namespace

bool moveAside(const std::string& file, std::string& movedTo, std::string& error) {
    std::error_code ec;
    const std::string target = freeName(file, "damaged");

    // The store file goes first: if this rename fails, the files beside it are still untouched.
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = file + suffix;
        if (!fs::exists(side, ec)) continue;
        // An empty log or journal holds nothing worth keeping. If the size cannot be read, the
        // file is renamed like a full one.
        if (fs::file_size(side, ec) == 0 && !ec) {
            fs::remove(side, ec);
            continue;
        }
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);  // better lost than replayed into the new file
    }
    dropIndex(file);
    movedTo = target;
    return true;
}

bool moveLogAside(const std::string& file, std::string& movedTo, std::string& error) {
    std::error_code ec;
    const std::string target = freeName(file, "foreign-wal");
    fs::rename(file + "-wal", target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    dropIndex(file);
    movedTo = target;
    return true;
}

Header readHeader(const std::string& file) {
    Header h;
    const int fd = safe_file::openForReading(file);
    if (fd < 0) return h;
    unsigned char bytes[100];
    size_t got = 0;
    // A read may return fewer bytes than asked or be interrupted by a signal, so it repeats until
    // 100 bytes or the end. A 40-byte file leaves got at 40: exists is true, sqlite false.
    while (got < sizeof bytes) {
        const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    h.exists = got > 0;
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero
    h.sqlite = got == sizeof bytes && std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
    if (!h.sqlite) return h;
    auto be32 = [&](int at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    // The size is two big-endian bytes: 0x10 0x00 gives 4096. 65536 does not fit in them, so the
    // format stores it as 1.
    const uint32_t pageSize =
        bytes[16] == 0 && bytes[17] == 1 ? 65536u : (uint32_t{bytes[16]} << 8 | bytes[17]);
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    // The lower bound is tested before the modulo, which would otherwise divide by zero on a page
    // size of 0. With 4096-byte pages, 12288 bytes is whole and 12300 is not.
    h.whole = !ec && pageSize >= 512 && size % pageSize == 0;
    h.pageSize = pageSize;
    h.knownFormat = (bytes[18] == 1 || bytes[18] == 2) && (bytes[19] == 1 || bytes[19] == 2);
    h.fileId = be32(store_log::kFileIdOffset);
    h.commitNumber = be32(store_log::kCommitNumberOffset);
    return h;
}

std::string notRegular(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string path = file + suffix;
        if (safe_file::kindOf(path) == safe_file::Kind::Other) return path;
    }
    return {};
}

bool hasLog(const std::string& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file + "-wal", ec);
    // For a missing log file_size returns the largest value, which would pass the size test, so
    // the error is checked first.
    return !ec && size >= 32;
}

}  // namespace platform::store_file
