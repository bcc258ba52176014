#include "platform/render/picture_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/safe_file.h"

namespace platform {

static_assert(sizeof(Rgba8) == 4, "pixels are read and written as the array they are");

namespace {

constexpr char kMagic[8] = {'S', 'P', 'I', 'N', 'P', 'I', 'C', '1'};

// Written to disk just as it lies in memory, in the machine's own byte order. The fields fall on
// their natural alignment, so there are no padding bytes between them.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t width, height;
    uint64_t checksum;
};

// A word at a time, multiply and rotate: a damaged or cut file shows, at a
// small part of what reading it costs.
uint64_t checksum(const Bitmap& picture, uint64_t seed) {
    uint64_t h = seed ^ 0x9E3779B97F4A7C15ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(picture.data());
    const size_t size = size_t(picture.width()) * size_t(picture.height()) * 4;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copied rather than read through a cast pointer, which alignment and aliasing rules would
        // not allow.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    // Pixels are 4 bytes, so an odd pixel count leaves half a word: 3 pixels are 12 bytes, one
    // word and then four single bytes.
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}

// The name is in the seed as well as the size: two files of one size
// swapped by hand (or by a sync tool) no longer pass as each other.
uint64_t seedOf(uint64_t key, const std::string& name, int width, int height) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : name)
        h = (h ^ c) * 0x100000001B3ull;
    return key ^ h ^ (uint64_t(uint32_t(width)) << 32) ^ uint32_t(height);
}

// The cache files in `folder`, oldest first.
struct Kept {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    uintmax_t size;
};
std::vector<Kept> keptFiles(const std::string& folder) {
    std::vector<Kept> kept;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".rgba") continue;
        kept.push_back({entry.path(), entry.last_write_time(ec), entry.file_size(ec)});
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.written < b.written; });
    return kept;
}

}  // namespace

PictureCache::PictureCache(std::string folder, uint64_t key, uintmax_t sizeCap)
    : folder_(std::move(folder)), key_(key), sizeCap_(sizeCap) {}

// With '/' and '.' refused, a name cannot lead out of the folder or bring an extension of its own.
bool PictureCache::usableName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

std::string PictureCache::path(const std::string& name) const {
    return folder_ + "/" + name + ".rgba";
}

std::optional<Bitmap> PictureCache::load(const std::string& name, int width, int height) const {
    if (!usableName(name) || width <= 0 || height <= 0) return std::nullopt;
    const int fd = safe_file::openForReading(path(name));
    if (fd < 0) return std::nullopt;
    Header header{};
    std::optional<Bitmap> picture;
    const size_t count = size_t(width) * size_t(height);
    struct stat info {};
    // Exactly the header and the pixels, and nothing after them.
    if (::fstat(fd, &info) == 0 &&
        uintmax_t(info.st_size) == sizeof header + count * sizeof(Rgba8) &&
        safe_file::readExactly(fd, &header, sizeof header) &&
        std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key_ &&
        header.width == uint32_t(width) && header.height == uint32_t(height)) {
        Bitmap read(width, height);
        if (safe_file::readExactly(fd, read.data(), count * sizeof(Rgba8)) &&
            checksum(read, seedOf(key_, name, width, height)) == header.checksum)
            picture = std::move(read);
    }
    ::close(fd);
    return picture;
}

bool PictureCache::store(const std::string& name, const Bitmap& picture) const {
    if (!usableName(name) || picture.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key_;
    header.width = uint32_t(picture.width());
    header.height = uint32_t(picture.height());
    header.checksum = checksum(picture, seedOf(key_, name, picture.width(), picture.height()));
    const size_t bytes = size_t(picture.width()) * size_t(picture.height()) * sizeof(Rgba8);
    // The disk's last megabytes are for the saved progress, not for a
    // picture that can be painted again.
    const long long free = safe_file::freeBytes(folder_);
    if (free < 0 || free - static_cast<long long>(bytes + sizeof header) < kFreeSpaceFloor)
        return false;
    std::string error;
    if (!safe_file::writeReplacing(path(name), {{&header, sizeof header}, {picture.data(), bytes}},
                                   error))
        return false;
    // A file stored again under its name is counted twice: the cap is then
    // checked early, never late.
    if (held_) *held_ += bytes + sizeof header;
    if (!held_ || *held_ > sizeCap_) trim();
    return true;
}

void PictureCache::trim() const {
    std::vector<Kept> kept = keptFiles(folder_);
    uintmax_t total = 0;
    for (const Kept& k : kept)
        total += k.size;
    std::error_code ec;
    for (size_t i = 0; i < kept.size() && total > sizeCap_; ++i) {
        if (std::filesystem::remove(kept[i].path, ec)) total -= kept[i].size;
    }
    held_ = total;
}

uint64_t PictureCache::programStamp() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    struct stat info {};
    if (stat("/proc/self/exe", &info) != 0) return 0;
    // The link leads to the running executable. Multiplication binds tighter than ^, so three
    // terms are mixed: size, seconds and nanoseconds.
    return (uint64_t(info.st_size) << 40) ^ uint64_t(info.st_mtim.tv_sec) * 1000000007ull ^
           uint64_t(info.st_mtim.tv_nsec);
#else
    return 0;
#endif
}

}  // namespace platform
