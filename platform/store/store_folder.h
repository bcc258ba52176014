// What the store keeps in its data folder besides the store file: the
// lock that makes one running copy of the game the folder's only writer,
// and a small reserve of disk space for the store alone.
//
// Two copies writing one save would each lay their own view over the
// other's (half the matches of either went missing), so a copy saves only
// while it holds an advisory lock on "store.lock"; the lock goes with the
// process however it ends. The reserve is a file of kReserveBytes made
// while the disk has room, and deleted only when a write of the store finds
// the disk full, so that the store can go on saving while the rest of the
// disk (the picture cache included) stays full.
#pragma once

#include <string>

namespace platform::store_folder {

class Hold {
  public:
    Hold() = default;
    ~Hold() { release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Takes the folder's lock without waiting. InUse when another process
    // (or another store of this one) holds it; NoLock when no lock file can
    // be had there (a folder that cannot be written: nothing is saved then).
    enum class Take { Held, InUse, NoLock };
    Take take(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

inline constexpr long long kReserveBytes = 256 << 10;
// Below this much free space the store counts the disk as nearly full.
inline constexpr long long kShortOfSpace = 4ll << 20;

// Makes the reserve when it is missing and the disk has room to spare.
void keepReserve(const std::string& folder);
// Deletes the reserve; true when there was one to give.
bool giveUpReserve(const std::string& folder);

}  // namespace platform::store_folder
