/*
 * Checks JitterOffset, which spreads sub-pixel offsets evenly from index -radius to radius,
 * against a table of values, against its exact single-precision arithmetic, and for viewports with
 * no pixels.
 */
#include "blending/jitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct GridCase {
    int radius;
    int viewport;
    std::vector<float> offsets; // from index -radius to radius
};

// The outermost index reaches 0.9 pixel, so each step is 0.9/radius pixel; for radius 2 at 500
// pixels that gives 0.008 × 0.45 = 0.0036.
TEST(JitterOffset, SpansNineTenthsOfAPixelEachWayInEqualSteps)
{
    // One pixel of a 500-pixel viewport is 4/500 = 0.008 near-plane units.
    const GridCase cases[] = {
        {1, 500, {-0.0072f, 0.0f, 0.0072f}},
        {2, 500, {-0.0072f, -0.0036f, 0.0f, 0.0036f, 0.0072f}},
        {3, 500, {-0.0072f, -0.0048f, -0.0024f, 0.0f, 0.0024f, 0.0048f, 0.0072f}},
        {1, 250, {-0.0144f, 0.0f, 0.0144f}},
        {1, 1, {-3.6f, 0.0f, 3.6f}},
    };
    for (const GridCase &c : cases) {
        // offsets starts at zero, so index + radius maps index -radius to the first element.
        for (int index = -c.radius; index <= c.radius; ++index)
            EXPECT_NEAR(JitterOffset(index, c.radius, c.viewport), c.offsets[index + c.radius],
                        1e-7)
                << "radius " << c.radius << ", viewport " << c.viewport << ", index " << index;
    }
}

TEST(JitterOffset, IsTheSinglePrecisionProductOfPixelStepAndIndex)
{
    const float pixel = 4.0f / 500.0f;
    const float step = 0.9f / 3.0f;
    // EXPECT_EQ compares exactly, so the result must equal this single-precision product, grouped
    // as written, and not merely come near it.
    EXPECT_EQ(JitterOffset(-2, 3, 500), pixel * step * -2.0f);
    EXPECT_EQ(JitterOffset(3, 3, 500), pixel * step * 3.0f);
}

TEST(JitterOffset, IsZeroAlongAnAxisWithNoPixels)
{
    // A viewport of zero or fewer pixels gives zero for every index instead of dividing by it.
    for (int index = -3; index <= 3; ++index) {
        EXPECT_EQ(JitterOffset(index, 3, 0), 0.0f);
        EXPECT_EQ(JitterOffset(index, 3, -5), 0.0f);
    }
}

} // namespace
