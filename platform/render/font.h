// The faces text can be drawn in. The window backend maps them to font files
// found at start-up; the headless backend draws nothing.
#pragma once

namespace platform {

enum class FontFace { Body, BodyBold, Display };

enum class TextAlign { Left, Center, Right };
// What a label does with text wider than its box: break it at spaces into
// more lines, shrink it onto one line, or cut it on one line with "...".
enum class TextOverflow { Wrap, Shrink, Ellipsis };

}  // namespace platform
