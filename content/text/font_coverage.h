// Which characters the faces that names are drawn in (the body faces) have
// a glyph for: a name keeps only these, so that what the player typed or
// the store held never shows as a row of replacement marks. The table is
// made from the font files by scripts/make-font-coverage.py.
#pragma once

namespace content {

bool bodyFontsCanDraw(char32_t cp);
// What a player's name may hold: what the body faces draw, less the
// zero-width joiners, which join nothing the faces draw.
bool nameCanShow(char32_t cp);

}  // namespace content
