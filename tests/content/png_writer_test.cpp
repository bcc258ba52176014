/*
 * Tests the PNG writer by reading its files back with a small decoder built on zlib. A bitmap goes
 * through writeAndReadBack, which writes it, splits the file into chunks, inflates the joined
 * image data and undoes the row filters; expectPixels then compares the result with the source.
 * The helpers that return a value record failures and return early, since gtest's ASSERT macros
 * need a void function. The remaining tests cover refused writes: an empty bitmap, a missing
 * directory, and targets that are not regular files.
 */
#include "platform/render/png_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads a big-endian number, the byte order of PNG: 00 00 01 2C gives 256 + 44 = 300. The bytes
// are widened to unsigned before the shift, because a top byte of 0x80 or more would not fit a
// signed int. The caller must make sure that four bytes are there.
uint32_t readU32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Length and CRC are not kept: the size of data is the length, and readChunks has already compared
// the CRC.
struct Chunk {
    std::string type;
    std::vector<unsigned char> data;
};

// Parses the file's chunks, checking each one's CRC on the way.
std::vector<Chunk> readChunks(const std::vector<unsigned char>& file) {
    std::vector<Chunk> chunks;
    // Skips the 8-byte signature, which writeAndReadBack checks before it calls this.
    size_t at = 8;
    // Twelve bytes are the least a chunk takes: four each for length, type and CRC. IEND, which
    // has no data, is just that long.
    while (at + 12 <= file.size()) {
        uint32_t length = readU32(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        // EXPECT records the failure but goes on, so the break is what keeps a wrong length from
        // reading past the end.
        if (at + 12 + length > file.size()) break;
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size 4 + length.
        uLong crc = crc32(0L, file.data() + at + 4, 4 + length);
        EXPECT_EQ(readU32(file, at + 8 + length), static_cast<uint32_t>(crc));
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                          {file.begin() + at + 8, file.begin() + at + 8 + length}});
        // A 13-byte IHDR at offset 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return chunks;
}

// Undoes the format's row filters, written here from the format's own
// definition rather than from the writer.
std::vector<unsigned char> unfilter(const std::vector<unsigned char>& raw, size_t w, size_t h) {
    // Four bytes per pixel. In raw each row is one byte longer, as its filter type comes first.
    const size_t stride = w * 4;
    std::vector<unsigned char> out(h * stride);
    for (size_t y = 0; y < h; ++y) {
        const unsigned char type = raw[y * (stride + 1)];
        EXPECT_LE(type, 4) << "row " << y;
        const unsigned char* in = &raw[y * (stride + 1) + 1];
        unsigned char* row = &out[y * stride];
        // The first row has nothing above it, and the format counts the missing neighbours as
        // zero.
        const unsigned char* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The neighbours are the same channel one pixel to the left (a), above (b) and above
            // left (c). They come from the rebuilt output, not from the filtered input, so rows
            // and bytes must be restored in ascending order.
            const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            int p = 0;
            if (type == 1) p = a;
            if (type == 2) p = b;
            // The sum is an int and does not wrap at 256: 200 and 100 average to 150.
            if (type == 3) p = (a + b) / 2;
            if (type == 4) {
                // The Paeth predictor takes the neighbour closest to a + b - c. With a = 50, b =
                // 60, c = 40 the estimate is 70, the distances are 20, 10 and 30, and b wins. Ties
                // go to a, then b, then c; another order would decode some rows wrongly.
                const int e = a + b - c, da = std::abs(e - a), db = std::abs(e - b),
                          dc = std::abs(e - c);
                p = (da <= db && da <= dc) ? a : (db <= dc ? b : c);
            }
            // The addition wraps modulo 256 as the format demands: 250 + 10 is stored as 4.
            row[i] = static_cast<unsigned char>(in[i] + p);
        }
    }
    return out;
}

// Writes the bitmap, checks the file's structure, and returns the pixels
// read back from it and the row filters used.
std::vector<unsigned char> writeAndReadBack(const platform::Bitmap& bmp, std::set<int>* filters) {
    const size_t w = size_t(bmp.width()), h = size_t(bmp.height());
    fs::path path = fs::temp_directory_path() / "spin_png_writer_round_trip.png";
    std::string error;
    EXPECT_TRUE(platform::writePng(bmp, path.string(), &error)) << error;

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_GE(file.size(), 8u);
    // An early return gives an empty vector, which expectPixels then reports as a wrong size.
    if (file.size() < 8) return {};
    EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));

    std::vector<Chunk> chunks = readChunks(file);
    // The least a file can hold is IHDR, one IDAT and IEND.
    EXPECT_GE(chunks.size(), 3u);
    if (chunks.size() < 3) return {};
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    const auto& ihdr = chunks.front().data;
    EXPECT_EQ(ihdr.size(), 13u);
    if (ihdr.size() != 13) return {};
    EXPECT_EQ(readU32(ihdr, 0), w);
    EXPECT_EQ(readU32(ihdr, 4), h);
    EXPECT_EQ(ihdr[8], 8);  // bits per channel
    EXPECT_EQ(ihdr[9], 6);  // RGBA

    // The IDAT chunks are pieces of one zlib stream, so they are joined in file order before
    // inflating.
    std::vector<unsigned char> packed;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") packed.insert(packed.end(), c.data.begin(), c.data.end());
    std::vector<unsigned char> raw(h * (1 + w * 4));
    // Holds the buffer's capacity on the way in and the bytes produced on the way out. Too much
    // data fails the Z_OK check, too little the size check. A 7 by 5 picture needs 5 * (1 + 28) =
    // 145 bytes.
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    for (size_t y = 0; y < h; ++y)
        filters->insert(raw[y * (1 + w * 4)]);
    return unfilter(raw, w, h);
}

// The size is asserted before any pixel is read, as the index is not checked. In a bitmap 7 wide,
// pixel (2, 1) starts at byte (7 + 2) * 4 = 36. A failed ASSERT leaves only this helper, not the
// test that called it.
void expectPixels(const platform::Bitmap& bmp, const std::vector<unsigned char>& pixels) {
    ASSERT_EQ(pixels.size(), size_t(bmp.width()) * size_t(bmp.height()) * 4);
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const unsigned char* p = &pixels[(size_t(y) * size_t(bmp.width()) + size_t(x)) * 4];
            ASSERT_EQ((platform::Rgba8{p[0], p[1], p[2], p[3]}), bmp.at(x, y)) << x << "," << y;
        }
}

TEST(PngWriter, RoundTripsThePixelsThroughTheRowFilters) {
    // Noise-like rows, a smooth gradient (where prediction pays) and a
    // picture of both halves: between them every filter gets chosen.
    platform::Bitmap noisy(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            noisy.at(x, y) = {uint8_t(x * 36), uint8_t(y * 60), uint8_t(x ^ y),
                              uint8_t(255 - x * y)};
    platform::Bitmap smooth(64, 48);
    // No channel wraps at this size: red ends at 63 * 3 + 47 = 236 and blue at 63 * 47 / 16 = 185,
    // so the gradients have no jump from overflow.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            smooth.at(x, y) = {uint8_t(x * 3 + y), uint8_t(200 - y * 2), uint8_t((x * y) / 16),
                               uint8_t(x < 32 ? 255 : 128 + y)};
    platform::Bitmap mixed(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            mixed.at(x, y) = y < 20 ? platform::Rgba8{uint8_t((x * 97 + y * 31) % 251),
                                                      uint8_t(x * 6), uint8_t(y * 6), 255}
                                    : platform::Rgba8{uint8_t(x * 6), uint8_t(x * 6),
                                                      uint8_t(y * 6), uint8_t(255 - x)};
    // Gathers the filter types over all three pictures; one picture alone need not reach the
    // number asked for below.
    std::set<int> filters;
    for (const platform::Bitmap* bmp : {&noisy, &smooth, &mixed}) {
        SCOPED_TRACE(bmp->width());
        expectPixels(*bmp, writeAndReadBack(*bmp, &filters));
    }
    EXPECT_GE(filters.size(), 3u) << "the writer hardly filters";
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    std::string error;
    fs::path dir = fs::temp_directory_path() / "spin_png_writer_no_such_dir";
    // With the directory gone, the valid bitmap further down has nowhere to be written.
    fs::remove_all(dir);
    EXPECT_FALSE(platform::writePng(platform::Bitmap(), (dir / "a.png").string(), &error));
    // Both the bitmap and the path are bad here, and the message must name the bitmap.
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    // Cleared so that text from the first refusal cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(platform::writePng(platform::Bitmap(2, 2), (dir / "a.png").string(), &error));
    EXPECT_NE(error.find("a.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "a.png"));
}

// A target that is not a regular file is left as it is: a pipe (which an
// open for writing would block on), a device, a link to a file elsewhere.
// A write that fails leaves nothing of its own behind.
TEST(PngWriter, LeavesATargetThatIsNotARegularFileAsItIs) {
    // The process id keeps runs at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("spin_png_writer_odd_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path elsewhere = dir / "elsewhere.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is used.
    std::ofstream(elsewhere) << "not the game's";
    ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);
    fs::create_symlink(elsewhere, dir / "link.png");
    struct Case {
        const char* name;
        // Tells whether the target is still of its kind. is_symlink looks at the link itself, so a
        // link replaced by a regular file would be noticed.
        bool (*still)(const fs::path&);
    };
    const Case cases[] = {
        {"pipe.png", [](const fs::path& p) { return fs::is_fifo(p); }},
        {"link.png", [](const fs::path& p) { return fs::is_symlink(p); }},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::writePng(platform::Bitmap(2, 2), (dir / c.name).string(), &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_TRUE(c.still(dir / c.name)) << c.name;
    }
    // The link may survive while its target is overwritten, so the text behind it is checked too.
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    // The three are elsewhere.txt, the pipe and the link; a leftover temporary file would make
    // four.
    EXPECT_EQ(files, 3u) << "no file of the writer's own is left";
    fs::remove_all(dir);
}

}  // namespace
