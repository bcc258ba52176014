// Writes a Bitmap as an 8-bit RGBA PNG file (screenshots, the art gallery).
#pragma once

#include <string>

#include "platform/render/bitmap.h"

namespace platform {

// False, with the reason in `error`, when the bitmap is empty or the file
// cannot be written. The image is written beside `path` and renamed over
// it (safe_file.h), so a failed write leaves `path`, whatever it is, alone.
bool writePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace platform
