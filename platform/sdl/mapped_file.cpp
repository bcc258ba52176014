/*
 * Gives a file's bytes through one pointer and size, backed either by a memory mapping or by a
 * string read whole when mapping is not possible; mapped_ records which, and so how release()
 * gives them back.
 */
#include "platform/sdl/mapped_file.h"

#include <utility>

#include "platform/core/safe_file.h"

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {
// Far more than any font file, which the game's are some hundreds of
// kilobytes.
constexpr size_t kLargestRead = size_t(64) << 20;
}  // namespace

MappedFile::MappedFile(const std::string& path) {
#ifndef __EMSCRIPTEN__
    // Only a regular file, and without waiting on a named pipe's writer.
    const int fd = safe_file::openForReading(path);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
        ::close(fd);
        return;
    }
    void* at = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // The mapping outlives the closed descriptor. If it failed, control falls through to reading
    // the file whole.
    if (at != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(at);
        size_ = size_t(info.st_size);
        mapped_ = true;
        return;
    }
#endif
    if (!safe_file::readWhole(path, read_, kLargestRead)) read_.clear();
    data_ = reinterpret_cast<const unsigned char*>(read_.data());
    size_ = read_.size();
}

MappedFile::~MappedFile() {
    release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    release();
    read_ = std::move(other.read_);
    mapped_ = std::exchange(other.mapped_, false);
    size_ = std::exchange(other.size_, 0);
    // A mapping's address can be handed over, but a short string keeps its bytes inside the
    // object, so the pointer is taken anew from this object's own read_.
    data_ = mapped_ ? std::exchange(other.data_, nullptr)
                    : reinterpret_cast<const unsigned char*>(read_.data());
    other.data_ = nullptr;
    return *this;
}

void MappedFile::release() {
#ifndef __EMSCRIPTEN__
    // Needs the address and length of the mapping, so it comes before they are reset.
    if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
#endif
    mapped_ = false;
    data_ = nullptr;
    size_ = 0;
    read_.clear();
}

}  // namespace platform
