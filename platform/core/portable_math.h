// Sine, cosine, powers of two, logarithms and powers computed by the game's
// own code, from additions, multiplications and divisions alone.
//
// Why: the C libraries of the desktop build and of the browser build give
// results that differ in the last bit for these functions, and one bit is
// enough for a match to drift apart over minutes (a tween ends a frame later,
// a body grazes a dot it missed before). IEEE arithmetic itself, square
// roots included, is the same everywhere as long as the compiler does not
// fuse a multiply and an add (both builds compile with -ffp-contract=off),
// so everything here is written in those operations and gives the same bits
// on every platform. Accuracy is a little better than float's, which is all
// the simulation asks.
#pragma once

namespace platform::portable {

double sin(double x);
double cos(double x);
// Both at once, for a turn: one range reduction.
void sinCos(double x, double& s, double& c);
// 2^x; 0 far below the range of a double, infinity far above it.
double exp2(double x);
// log2 of a positive finite x; NaN for a negative one, -infinity at 0.
double log2(double x);
// x^y for x > 0 (and 0^y = 0 for y > 0, anything^0 = 1): what the easing
// curves and the canvas scale need.
double pow(double x, double y);

}  // namespace platform::portable
