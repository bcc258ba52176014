/*
 * Encodes a bitmap as a PNG in memory and writes it out in one go. Each row is run through the
 * filter that promises to pack best, the filtered rows are deflated together by zlib, and the
 * result is wrapped in the signature and three chunks. The file is touched only once all of that
 * has succeeded; a failure returns false and leaves its reason in the caller's string, if one was
 * given.
 */
#include "platform/render/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/safe_file.h"

namespace platform {

static_assert(sizeof(Rgba8) == 4, "rows are written straight from the pixel array");

namespace {

void putU32(std::vector<unsigned char>& out, uint32_t v) {
    // Highest byte first, as PNG wants whatever the machine's own order: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk is length, type, data, and a CRC over type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
              size_t size) {
    // The length counts the data alone, not the type or the CRC.
    putU32(out, static_cast<uint32_t>(size));
    // Kept as an offset, because the inserts below may reallocate the buffer and leave a pointer
    // dangling.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    putU32(out, static_cast<uint32_t>(crc));
}

// The five row filters of the format: each byte becomes its difference
// from a prediction made of its left (a), upper (b) and upper-left (c)
// neighbours, which deflate packs far better for smooth pictures.
unsigned char paeth(int a, int b, int c) {
    // With a = 50, b = 60, c = 50, p is 60; the distances are 10, 0 and 10, so b is the
    // prediction.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b, then c. A decoder repeats this choice, so another order would corrupt
    // the picture.
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

void filterRow(int type, const unsigned char* row, const unsigned char* up, size_t bytes,
               unsigned char* out) {
    constexpr size_t kPixel = 4;
    for (size_t i = 0; i < bytes; ++i) {
        // The left neighbour is the same channel one pixel back, hence four bytes; neighbours
        // outside the picture count as 0. Predictions read the unfiltered row, so out must not
        // overlap it.
        const int a = i >= kPixel ? row[i - kPixel] : 0;
        const int b = up ? up[i] : 0;
        const int c = up && i >= kPixel ? up[i - kPixel] : 0;
        int predicted = 0;
        switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
        }
        // Wraps modulo 256, which a decoder undoes by adding: 5 - 10 is stored as 251, and 251 +
        // 10 gives 5 again.
        out[i] = static_cast<unsigned char>(row[i] - predicted);
    }
}

// The usual choice per row: the filter whose output, read as signed bytes,
// is smallest in sum.
int bestFilter(const unsigned char* row, const unsigned char* up, size_t bytes,
               std::vector<unsigned char>& scratch) {
    int best = 0;
    long bestCost = -1;
    for (int type = 0; type <= 4; ++type) {
        filterRow(type, row, up, bytes, scratch.data());
        long cost = 0;
        // Read as signed, a stored 251 is -5 and costs 5, so small steps down are as cheap as
        // small steps up.
        for (size_t i = 0; i < bytes; ++i)
            cost += std::abs(static_cast<signed char>(scratch[i]));
        // The negative start lets type 0 in first; after that only a strictly lower cost wins, so
        // a tie keeps the lower type.
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = type;
        }
    }
    return best;
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.empty()) return fail(error, "cannot write an empty bitmap to " + path);
    const size_t w = static_cast<size_t>(bitmap.width()), h = static_cast<size_t>(bitmap.height());

    // Every row starts with the type of the filter it went through.
    const size_t rowBytes = w * 4;
    // One extra byte per row holds the filter type: a 2 by 3 picture takes 3 * (1 + 8) = 27 bytes.
    std::vector<unsigned char> raw(h * (1 + rowBytes));
    std::vector<unsigned char> scratch(rowBytes);
    const auto* pixels = reinterpret_cast<const unsigned char*>(bitmap.data());
    for (size_t y = 0; y < h; ++y) {
        const unsigned char* row = pixels + y * rowBytes;
        const unsigned char* up = y > 0 ? row - rowBytes : nullptr;
        unsigned char* out = raw.data() + y * (1 + rowBytes);
        const int type = bestFilter(row, up, rowBytes, scratch);
        out[0] = static_cast<unsigned char>(type);
        // Filtered once more, since scratch holds the last type tried rather than the best.
        filterRow(type, row, up, rowBytes, out + 1);
    }
    // The worst-case size going in; compress2 replaces it with the bytes really used, which is why
    // IDAT below takes packedSize and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return fail(error, "could not compress the image for " + path);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putU32(header, static_cast<uint32_t>(w));
    putU32(header, static_cast<uint32_t>(h));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, the standard filters, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packedSize);
    putChunk(file, "IEND", nullptr, 0);

    std::string why;
    if (!safe_file::writeReplacing(path, {{file.data(), file.size()}}, why))
        return fail(error, why);
    return true;
}

}  // namespace platform
