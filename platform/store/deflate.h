// Bytes packed with deflate (zlib's stream, with its checksum), and
// unpacked with a bound: what a file or a link from a stranger says it
// holds is never believed beyond `limit`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string deflateBytes(std::string_view bytes);
// False when `packed` is not one whole zlib stream, fails its checksum,
// unpacks to something other than `size` bytes, or `size` is over `limit`.
bool inflateBytes(std::string_view packed, size_t size, size_t limit, std::string& out);

}  // namespace platform
