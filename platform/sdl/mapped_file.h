// A file's bytes, read-only, for as long as the object lives. Natively the
// file is mapped into memory rather than read, so that only the pages
// something looks at are ever loaded: a font face reads its tables and the
// glyphs it draws, not the whole file, and a face the first screens never
// use costs nothing at start-up. In the browser it is read whole (its
// files live in memory already).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class MappedFile {
  public:
    MappedFile() = default;
    // Empty when the file cannot be opened, is not a regular file or is
    // empty.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    void release();
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::string read_;  // where the file could not be mapped
};

}  // namespace platform
