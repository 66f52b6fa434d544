// Comparisons of two captured frames' pixels, for the tests of the Linux programs and for the
// tests that hold the Windows programs' pictures against them.
#pragma once

#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace session {

// The largest difference of any channel of any pixel between two frames of one size.
inline int LargestDifference(const Frame &a, const Frame &b)
{
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
    return largest;
}

// The number of pixels that differ in any channel between two frames of one size.
inline int DifferingPixels(const Frame &a, const Frame &b)
{
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    int count = 0;
    for (size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3)
        count += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
    return count;
}

} // namespace session
