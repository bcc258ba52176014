/*
 * Packs and unpacks whole buffers in single zlib calls; the stream does not record the unpacked
 * size, so inflateBytes needs it from the caller.
 */
#include "platform/store/deflate.h"

#include <zlib.h>

namespace platform {

std::string deflateBytes(std::string_view bytes) {
    // The worst-case length, which compress2 replaces with the real one. Even empty input packs to
    // a few bytes, so an empty result means failure.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

bool inflateBytes(std::string_view packed, size_t size, size_t limit, std::string& out) {
    // Refused before any memory is taken; `out` stays as it was.
    if (size > limit) return false;
    out.assign(size, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(size);
    // A stream longer than `size` runs out of room here and does not reach Z_STREAM_END.
    const int status = inflate(&z, Z_FINISH);
    // Whole: the stream ended, filled the room exactly, with nothing after it.
    const bool whole = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) out.clear();
    return whole;
}

}  // namespace platform
