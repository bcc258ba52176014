#include "platform/sdl/mapped_file.h"

#include <filesystem>
#include <fstream>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// In one read: taking a file of some hundreds of kilobytes a character at
// a time through a stream costs milliseconds.
std::vector<unsigned char> readWhole(const std::string& path) {
    std::vector<unsigned char> bytes;
    // A folder opens as a stream too, and then claims an endless size.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    if (size <= 0) return bytes;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    return bytes;
}

}  // namespace

MappedFile::MappedFile(const std::string& path) {
#ifndef __EMSCRIPTEN__
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return;
    }
    void* at = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(at);
        size_ = size_t(info.st_size);
        mapped_ = true;
        return;
    }
#endif
    read_ = readWhole(path);
    data_ = read_.data();
    size_ = read_.size();
}

MappedFile::~MappedFile() { release(); }

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    release();
    read_ = std::move(other.read_);
    mapped_ = std::exchange(other.mapped_, false);
    size_ = std::exchange(other.size_, 0);
    data_ = mapped_ ? std::exchange(other.data_, nullptr) : read_.data();
    other.data_ = nullptr;
    return *this;
}

void MappedFile::release() {
#ifndef __EMSCRIPTEN__
    if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
#endif
    mapped_ = false;
    data_ = nullptr;
    size_ = 0;
    read_.clear();
}

}  // namespace platform
