// Paints the game's icon at one size and writes it as a PNG. The build runs
// it for the desktop entry's icon, so the installed program needs no picture
// files of its own either.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/art/app_icon.h"
#include "platform/render/png_writer.h"

namespace {

constexpr int kMaxSize = 4096;

bool parseSize(std::string_view text, int& size) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc{} && end == text.data() + text.size() && size >= 1 && size <= kMaxSize;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc != 3 || !parseSize(argv[2], size)) {
        std::fprintf(stderr, "usage: spin_icon OUT.png SIZE   (SIZE in pixels, 1 to %d)\n",
                     kMaxSize);
        return 2;
    }
    std::string error;
    if (!platform::writePng(content::paintAppIcon(size), argv[1], &error)) {
        std::fprintf(stderr, "spin_icon: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
