#include "platform/core/portable_math.h"

#include <cmath>
#include <limits>

namespace platform::portable {
namespace {

// pi/2 in three parts, each with trailing zero bits, so that k * part is
// exact for the k a game meets (|x| up to about 1e5) and the reduction
// loses nothing.
constexpr double kPiOver2Hi = 1.5707963267341256e+00;
constexpr double kPiOver2Mid = 6.07710050630396597660e-11;
constexpr double kPiOver2Lo = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.3661977236758138e-01;

// Taylor series on |r| <= pi/4, summed from the smallest term: the last
// term left out is below 1e-17.
double sinKernel(double r) {
    const double r2 = r * r;
    double p = -1.0 / 1307674368000.0;  // -1/15!
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

}  // namespace

void sinCos(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = ((x - k * kPiOver2Hi) - k * kPiOver2Mid) - k * kPiOver2Lo;
    const double sr = sinKernel(r), cr = cosKernel(r);
    // The quadrant, from k modulo 4 (k may be negative).
    const double q = k - 4.0 * std::floor(k * 0.25);
    switch (static_cast<int>(q)) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}

double sin(double x) {
    double s, c;
    sinCos(x, s, c);
    return s;
}

double cos(double x) {
    double s, c;
    sinCos(x, s, c);
    return c;
}

double exp2(double x) {
    if (std::isnan(x)) return x;
    if (x > 1024) return std::numeric_limits<double>::infinity();
    if (x < -1100) return 0;
    const double k = std::floor(x);
    // 2^f = e^(f ln 2) for f in [0, 1): Taylor series to the 17th power,
    // whose first term left out is below 1e-17 there.
    const double y = (x - k) * 0.69314718055994530942;
    double sum = 1;
    for (int n = 17; n >= 1; --n)
        sum = 1 + sum * y / n;
    return std::ldexp(sum, static_cast<int>(k));
}

double log2(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.1716: odd powers to
    // the 21st leave out less than 1e-17.
    const double s = (m - 1) / (m + 1), s2 = s * s;
    double p = 1.0 / 21;
    for (int n = 19; n >= 1; n -= 2)
        p = p * s2 + 1.0 / n;
    const double lnM = 2 * s * p;
    return e + lnM * 1.44269504088896340736;
}

double pow(double x, double y) {
    if (y == 0) return 1;
    if (x == 0) return y > 0 ? 0 : std::numeric_limits<double>::infinity();
    if (x == 1) return 1;
    return exp2(y * log2(x));
}

}  // namespace platform::portable
