// The sRGB transfer curve. The colour buffer that Mesa's software renderer gives a GLUT window
// is encoded in sRGB, and the accumulation buffer reads it through the curve's decoding and
// returns to it through the encoding: the accumulation buffer holds linear intensities, the
// colour buffer their encoded bytes.
#pragma once

#include <cmath>

namespace srgb {

// The linear intensity (0 to 1) of an 8-bit encoded value.
inline double Decode(int byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The 8-bit encoded value of a linear intensity from 0 to 1, rounded to the nearest byte.
inline int Encode(double linear)
{
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(255.0 * c));
}

} // namespace srgb
