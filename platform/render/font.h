// The faces text can be drawn in. The window backend maps them to font files
// found at start-up; the headless backend draws nothing.
#pragma once

namespace platform {

enum class FontFace { Body, BodyBold, Display };

enum class TextAlign { Left, Center, Right };

}  // namespace platform
