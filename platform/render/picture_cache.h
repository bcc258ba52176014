// Pictures painted at run time, kept in a folder between runs, so that a
// window's first frame reads what an earlier run painted rather than paint
// it again.
//
// One file per picture, named after its texture. A file is used only when
// it carries the same key (the painters' version and the program that
// wrote it), the same size and an intact checksum; otherwise the picture is
// painted and the file written again. Files are written under another name
// and renamed into place, so a run that stops halfway leaves no half file;
// anything at a file's name that is not a regular file is neither read nor
// written through.
//
// The cache gives way to everything else on the disk: it holds at most
// kSizeCap bytes, or the cap it is given (the oldest files go first), and
// writes nothing while the
// disk has less than kFreeSpaceFloor free, which keeps that room for the
// player's saved progress. The folder is looked through at the first
// store and again whenever what it was seen to hold, plus what was stored
// since, passes the cap: looking through it at every store made a match
// that painted thirty pictures stat every file thirty times (in a browser,
// each stat a call out of the program). Another run writing to the same
// folder at the same time can take it past the cap until one of them
// looks again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/bitmap.h"

namespace platform {

class PictureCache {
  public:
    // `key` names everything the pixels depend on besides the name and size.
    PictureCache(std::string folder, uint64_t key, uintmax_t sizeCap = kSizeCap);

    // The picture kept under `name`, if it is there, whole and current.
    std::optional<Bitmap> load(const std::string& name, int width, int height) const;
    static constexpr uintmax_t kSizeCap = 32u << 20;
    static constexpr long long kFreeSpaceFloor = 16ll << 20;

    // Keeps `picture` under `name`; false (and nothing kept) when the
    // folder cannot be written or the disk is nearly full.
    bool store(const std::string& name, const Bitmap& picture) const;

    // Names that can be file names: letters, digits, '_' and '-'.
    static bool usableName(const std::string& name);
    // What a cache key should mix in about the program: a number that
    // changes whenever the executable does (its size and modification
    // time), 0 where that cannot be known.
    static uint64_t programStamp();

  private:
    std::string path(const std::string& name) const;
    // Removes the oldest files until the cache is within its cap.
    void trim() const;
    std::string folder_;
    uint64_t key_;
    uintmax_t sizeCap_;
    // The folder's bytes when last looked through, plus the files stored
    // since; unknown until the first store.
    mutable std::optional<uintmax_t> held_;
};

}  // namespace platform
