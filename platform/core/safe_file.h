// Opening the files the game names itself (its saved progress, the picture
// cache, a report, a screenshot): any of them may turn out to be something
// other than a file, put there by another program or by mistake. A named
// pipe would hang the game in open() or write(); a device node or a link
// would have the game write somewhere it never meant to.
//
// So a file is read only when it is a regular file (opened without
// blocking, then checked), and written only by making a new file under a
// random name beside the target (O_EXCL, no link followed) and renaming it
// over a target that is a regular file or absent. A write that fails
// removes its own new file and nothing else.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace platform::safe_file {

enum class Kind { Absent, Regular, Other };
// What stands at `path`, a link counted as Other whatever it points to.
Kind kindOf(const std::string& path);

// A descriptor for reading `path` when it is a regular file, else -1 (with
// errno set). Never waits for a writer, as open() on a named pipe would.
int openForReading(const std::string& path);

// Reads exactly `size` bytes from `fd` (through interrupted reads); false
// when the file ends or fails first.
bool readExactly(int fd, void* to, size_t size);

// The whole of a regular file, at most `limit` bytes; false when it is not
// a regular file, cannot be read, or is longer than `limit`.
bool readWhole(const std::string& path, std::string& out, size_t limit);

struct Piece {
    const void* data;
    size_t size;
};
// Writes the pieces, one after the other, as the new contents of `path`.
// False, with `error` set, when `path` is neither a regular file nor absent
// or when any step fails; `path` is then as it was.
bool writeReplacing(const std::string& path, std::initializer_list<Piece> pieces,
                    std::string& error);

// Free bytes on the file system holding `path` for an unprivileged
// program; -1 when it cannot be known.
long long freeBytes(const std::string& path);

}  // namespace platform::safe_file
