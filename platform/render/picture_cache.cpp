/*
 * Keeps pictures on disk as a fixed header followed by the raw pixels. store() fills the header
 * from the picture and the cache's key, writes a file of its own process, then renames it over the
 * final one. load() returns a picture when the header, the pixel count and the checksum all agree,
 * and std::nullopt otherwise, so a caller treats a missing and a damaged file alike. Both sides
 * seed the checksum through seedOf(), so a change there has to serve both.
 */
#include "platform/render/picture_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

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

// Width goes in the upper half and height in the lower, so 2 x 3 and 3 x 2 give different seeds
// for the same bytes.
uint64_t seedOf(uint64_t key, int width, int height) {
    return key ^ (uint64_t(uint32_t(width)) << 32) ^ uint32_t(height);
}

}  // namespace

PictureCache::PictureCache(std::string folder, uint64_t key)
    : folder_(std::move(folder)), key_(key) {}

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
    std::FILE* file = std::fopen(path(name).c_str(), "rb");
    if (!file) return std::nullopt;
    Header header{};
    std::optional<Bitmap> picture;
    if (std::fread(&header, sizeof header, 1, file) == 1 &&
        std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key_ &&
        header.width == uint32_t(width) && header.height == uint32_t(height)) {
        // Allocated only after the header matched the size the caller asked for, so a damaged
        // header cannot decide how much memory is taken.
        Bitmap read(width, height);
        const size_t count = size_t(width) * size_t(height);
        // Exactly the pixels, and nothing after them.
        if (std::fread(read.data(), sizeof(Rgba8), count, file) == count &&
            std::fgetc(file) == EOF &&
            checksum(read, seedOf(key_, width, height)) == header.checksum)
            picture = std::move(read);
    }
    std::fclose(file);
    return picture;
}

bool PictureCache::store(const std::string& name, const Bitmap& picture) const {
    if (!usableName(name) || picture.empty()) return false;
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the fopen below fails and
    // reports it.
    std::filesystem::create_directories(folder_, ec);
    const std::string final = path(name);
    // The process id keeps two running programs from writing into the same partial file.
    const std::string partial = final + "." + std::to_string(getpid()) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key_;
    header.width = uint32_t(picture.width());
    header.height = uint32_t(picture.height());
    header.checksum = checksum(picture, seedOf(key_, picture.width(), picture.height()));
    const size_t count = size_t(picture.width()) * size_t(picture.height());
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1 &&
              std::fwrite(picture.data(), sizeof(Rgba8), count, file) == count;
    // fclose stands first so that it runs even after a short write. It also flushes, so a full
    // disk may show only here.
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(partial.c_str(), final.c_str()) == 0;
    if (!ok) std::remove(partial.c_str());
    return ok;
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
