#include "platform/store/store_log.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/core/safe_file.h"

namespace platform::store_log {
namespace {

constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;
constexpr size_t kLogHeader = 32, kFrameHeader = 24;

uint32_t be32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// SQLite's log checksum: two running sums over 32-bit words taken in the
// byte order the log's magic names.
void addToChecksum(bool bigEndian, const unsigned char* data, size_t size, uint32_t sum[2]) {
    uint32_t s0 = sum[0], s1 = sum[1];
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const unsigned char* a = data + i;
        const unsigned char* b = data + i + 4;
        const uint32_t x0 = bigEndian ? be32(a) : uint32_t{a[3]} << 24 | uint32_t{a[2]} << 16 |
                                                      uint32_t{a[1]} << 8 | a[0];
        const uint32_t x1 = bigEndian ? be32(b) : uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 |
                                                      uint32_t{b[1]} << 8 | b[0];
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
    sum[0] = s0;
    sum[1] = s1;
}

bool readAt(int fd, unsigned char* to, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, to, size, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        size -= size_t(got);
        at += got;
    }
    return true;
}

}  // namespace

Summary read(const std::string& file, uint32_t pageSize) {
    Summary out;
    const int fd = safe_file::openForReading(file + "-wal");
    if (fd < 0) return out;
    unsigned char header[kLogHeader];
    if (!readAt(fd, header, sizeof header, 0)) {
        ::close(fd);
        return out;
    }
    const uint32_t magic = be32(header);
    const bool bigEndian = magic == kMagicBig;
    uint32_t sum[2] = {0, 0};
    addToChecksum(bigEndian, header, 24, sum);
    // SQLite plays back nothing of a log whose header does not hold.
    if ((magic != kMagicLittle && magic != kMagicBig) || be32(header + 8) != pageSize ||
        sum[0] != be32(header + 24) || sum[1] != be32(header + 28)) {
        ::close(fd);
        return out;
    }
    std::vector<unsigned char> frame(kFrameHeader + pageSize);
    std::vector<unsigned char> firstPage;  // the header page as of the frame read last
    bool pendingFirst = false;
    for (off_t at = kLogHeader;; at += off_t(frame.size())) {
        if (!readAt(fd, frame.data(), frame.size(), at)) break;
        // A frame is part of the log only with the log's salts and a
        // checksum that carries on from the frame before it.
        if (be32(frame.data() + 8) != be32(header + 16) ||
            be32(frame.data() + 12) != be32(header + 20))
            break;
        addToChecksum(bigEndian, frame.data(), 8, sum);
        addToChecksum(bigEndian, frame.data() + kFrameHeader, pageSize, sum);
        if (sum[0] != be32(frame.data() + 16) || sum[1] != be32(frame.data() + 20)) break;
        if (be32(frame.data()) == 1) {
            firstPage.assign(frame.begin() + kFrameHeader, frame.end());
            pendingFirst = true;
        }
        // A commit frame: what came before it is played back.
        if (be32(frame.data() + 4) != 0) {
            out.committed = true;
            if (pendingFirst) {
                out.firstPage = true;
                out.fileId = be32(firstPage.data() + kFileIdOffset);
                out.commitNumber = be32(firstPage.data() + kCommitNumberOffset);
                pendingFirst = false;
            }
        }
    }
    ::close(fd);
    return out;
}

}  // namespace platform::store_log
