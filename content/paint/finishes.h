// Surface looks shared by the artwork: metal, domes, gems, bands and
// sparkles. Each is a colour as a function of a point, so it can be handed to
// the painter as (part of) a shade function.
#pragma once

#include "content/paint/painter.h"

namespace content::finish {

// Brushed metal around `centre`: an angular sheen between `dark` and `light`.
Color metal(Vec2 p, Vec2 centre, Color dark, Color light);
// A dome of radius `r` lit from the upper left.
Color dome(Vec2 p, Vec2 centre, float r, Color base);
// A cut gem with `facets` sides: facets turn light or dark with their angle.
Color gem(Vec2 p, Vec2 centre, float r, int facets, Color base);
// 0..1 square wave along `t` (bands half a period wide) with edges smoothed
// over `edge`, the change of t across one pixel.
float bands(float t, float edge);
// Scattered sparkles: 0 (none) to 1 (the middle of one) for a grid of `cell`.
float sparkle(Vec2 p, float cell, float radius, float pixel);

// A soft white highlight spot in the upper left of a round part.
void highlight(Painter& painter, Vec2 centre, float r, float strength = 0.55f);

inline const Color kSteelDark = {0.42f, 0.46f, 0.52f, 1};
inline const Color kSteelLight = {0.97f, 0.98f, 1.0f, 1};
inline const Color kGoldDark = {0.66f, 0.42f, 0.06f, 1};
inline const Color kGoldLight = {1.0f, 0.93f, 0.56f, 1};

}  // namespace content::finish
