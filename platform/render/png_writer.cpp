#include "platform/render/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

static_assert(sizeof(Rgba8) == 4, "rows are written straight from the pixel array");

namespace {

void putU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk is length, type, data, and a CRC over type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              size_t size) {
    putU32(out, static_cast<uint32_t>(size));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    putU32(out, static_cast<uint32_t>(crc));
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.empty()) return fail(error, "cannot write an empty bitmap to " + path);
    const size_t w = static_cast<size_t>(bitmap.width()), h = static_cast<size_t>(bitmap.height());

    // Every row starts with its filter type; 0 stores the row as it is.
    std::vector<unsigned char> raw;
    raw.reserve(h * (1 + w * 4));
    const auto* pixels = reinterpret_cast<const unsigned char*>(bitmap.data());
    for (size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + y * w * 4, pixels + (y + 1) * w * 4);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return fail(error, "could not compress the image for " + path);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putU32(header, static_cast<uint32_t>(w));
    putU32(header, static_cast<uint32_t>(h));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packedSize);
    putChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(error, "cannot open " + path + " for writing: " + std::strerror(errno));
    bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    written = std::fclose(f) == 0 && written;
    if (!written) {
        std::remove(path.c_str());
        return fail(error, "could not write all of " + path);
    }
    return true;
}

}  // namespace platform
