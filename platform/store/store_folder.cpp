#include "platform/store/store_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/core/safe_file.h"

namespace platform::store_folder {
namespace {

const char* const kLockName = "/store.lock";
const char* const kReserveName = "/store.reserve";

}  // namespace

Hold::Take Hold::take(const std::string& folder) {
    if (fd_ >= 0) return Take::Held;
    const std::string path = folder + kLockName;
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return Take::NoLock;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Take::NoLock;
    }
    // flock, not fcntl: an fcntl lock would be dropped when any descriptor
    // of the process on the file closed, and it would not stop a second
    // store in this same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Take::InUse : Take::NoLock;
    }
    fd_ = fd;
    return Take::Held;
}

void Hold::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // the lock goes with the descriptor
    fd_ = -1;
}

void keepReserve(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // The page's files live in the browser's own storage, whose room the
    // browser manages: a reserve there would only cost a sync.
    (void)folder;
#else
    const std::string path = folder + kReserveName;
    if (safe_file::kindOf(path) != safe_file::Kind::Absent) return;
    // Made only while the disk has room to spare: the reserve is for a disk
    // that fills up later, not a reason to fill it now.
    if (safe_file::freeBytes(folder) < 4 * kReserveBytes) return;
    const std::vector<char> zeros(size_t(kReserveBytes), 0);
    std::string error;
    // Written, not just sized, so the blocks are really taken.
    safe_file::writeReplacing(path, {{zeros.data(), zeros.size()}}, error);
#endif
}

bool giveUpReserve(const std::string& folder) {
    const std::string path = folder + kReserveName;
    if (safe_file::kindOf(path) != safe_file::Kind::Regular) return false;
    return ::unlink(path.c_str()) == 0;
}

}  // namespace platform::store_folder
