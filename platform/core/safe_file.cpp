/*
 * Reads files with a check that they are regular ones, and replaces a file by writing a new one
 * beside it and renaming it into place. The old content therefore stays under its name until the
 * new content has been written and closed. Calls interrupted by a signal are retried in the read
 * and write loops.
 */
#include "platform/core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include <fmt/format.h>

namespace platform::safe_file {

Kind kindOf(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as Other, as does any failure except
    // a missing name.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Kind::Absent : Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

int openForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before fstat
    // can turn it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readExactly(int fd, void* to, size_t size) {
    auto* at = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        // End of file before size bytes also fails; the bytes read so far stay in the buffer.
        if (got <= 0) return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

bool readWhole(const std::string& path, std::string& out, size_t limit) {
    const int fd = openForReading(path);
    if (fd < 0) return false;
    out.clear();
    char buffer[16384];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // With a limit of 20000, a first read of 16384 fits, but a second as large would make
        // 32768 and fails, leaving the first part in out.
        if (out.size() + size_t(got) > limit) {
            ok = false;
            break;
        }
        out.append(buffer, size_t(got));
    }
    ::close(fd);
    return ok;
}

namespace {

bool writeAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped.
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        size -= size_t(put);
    }
    return true;
}

std::string randomSuffix() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
}

}  // namespace

bool writeReplacing(const std::string& path, std::initializer_list<Piece> pieces,
                    std::string& error) {
    if (kindOf(path) == Kind::Other) {
        error = path + " is not a regular file; it is left as it is";
        return false;
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = path + "." + randomSuffix() + ".tmp";
        fd = ::open(temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        // Only a name already in use is worth another suffix; other errors would most likely
        // repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = fmt::format("cannot make a file beside {}: {}", path, std::strerror(errno));
        return false;
    }
    bool ok = true;
    for (const Piece& piece : pieces)
        ok = ok && writeAll(fd, piece.data, piece.size);
    // Saved because close may overwrite the errno of a failed write.
    const int writeErrno = errno;
    ok = ::close(fd) == 0 && ok;
    // Both names are in one directory, so the rename swaps the file in one step.
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = fmt::format("cannot write {}: {}", path, std::strerror(ok ? errno : writeErrno));
    ::unlink(temporary.c_str());
    return false;
}

long long freeBytes(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return -1;
    // f_bavail counts blocks open to unprivileged users, in units of f_frsize: 1000 blocks of 4096
    // give 4096000 bytes.
    return static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
}

}  // namespace platform::safe_file
