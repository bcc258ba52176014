#include "platform/render/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

uint32_t readU32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<unsigned char> data;
};

// Parses the file's chunks, checking each one's CRC on the way.
std::vector<Chunk> readChunks(const std::vector<unsigned char>& file) {
    std::vector<Chunk> chunks;
    size_t at = 8;
    while (at + 12 <= file.size()) {
        uint32_t length = readU32(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        if (at + 12 + length > file.size()) break;
        uLong crc = crc32(0L, file.data() + at + 4, 4 + length);
        EXPECT_EQ(readU32(file, at + 8 + length), static_cast<uint32_t>(crc));
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                          {file.begin() + at + 8, file.begin() + at + 8 + length}});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return chunks;
}

TEST(PngWriter, RoundTripsThePixels) {
    platform::Bitmap bmp(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            bmp.at(x, y) = {uint8_t(x * 36), uint8_t(y * 60), uint8_t(x ^ y), uint8_t(255 - x * y)};
    fs::path path = fs::temp_directory_path() / "spin_png_writer_round_trip.png";
    std::string error;
    ASSERT_TRUE(platform::writePng(bmp, path.string(), &error)) << error;

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(file.size(), 8u);
    ASSERT_TRUE(std::equal(signature, signature + 8, file.begin()));

    std::vector<Chunk> chunks = readChunks(file);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    const auto& ihdr = chunks.front().data;
    ASSERT_EQ(ihdr.size(), 13u);
    EXPECT_EQ(readU32(ihdr, 0), 7u);
    EXPECT_EQ(readU32(ihdr, 4), 5u);
    EXPECT_EQ(ihdr[8], 8);  // bits per channel
    EXPECT_EQ(ihdr[9], 6);  // RGBA

    std::vector<unsigned char> packed;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") packed.insert(packed.end(), c.data.begin(), c.data.end());
    std::vector<unsigned char> raw(5 * (1 + 7 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 5; ++y) {
        ASSERT_EQ(raw[y * 29], 0) << "row filter";
        for (int x = 0; x < 7; ++x) {
            const unsigned char* p = &raw[y * 29 + 1 + x * 4];
            EXPECT_EQ((platform::Rgba8{p[0], p[1], p[2], p[3]}), bmp.at(x, y)) << x << "," << y;
        }
    }
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    std::string error;
    fs::path dir = fs::temp_directory_path() / "spin_png_writer_no_such_dir";
    fs::remove_all(dir);
    EXPECT_FALSE(platform::writePng(platform::Bitmap(), (dir / "a.png").string(), &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(platform::writePng(platform::Bitmap(2, 2), (dir / "a.png").string(), &error));
    EXPECT_NE(error.find("a.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "a.png"));
}

}  // namespace
