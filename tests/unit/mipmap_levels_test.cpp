// Unit tests of the stored mipmap levels: the base image's telling texels and how closely it
// keeps to the straight lines between them, the box filter at every coarser level, and the
// three coarsest levels as they are known.
#include "texturing/mipmap_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A texel's index within its level and its expected 8-bit red, green and blue values.
struct Known {
    int index;
    int r, g, b;
};

// Level-0 texels whose colours are fixed.
const Known TELLING_TEXELS[] = {
    {0, 255, 58, 1},     {64, 252, 129, 1},   {128, 249, 200, 1}, {177, 246, 254, 1},
    {192, 228, 245, 10}, {256, 148, 198, 50}, {307, 82, 161, 82}, {384, 55, 92, 138},
    {445, 36, 36, 182},  {511, 64, 39, 124},
};

// Both overloads return red, green or blue for c equal to 0, 1 or 2, so the checks can loop over
// the three channels.
int Component(const Texel &texel, int c)
{
    return c == 0 ? texel.r : c == 1 ? texel.g : texel.b;
}

int Component(const Known &known, int c)
{
    return c == 0 ? known.r : c == 1 ? known.g : known.b;
}

TEST(MipmapLevels, BaseImagePassesThroughTheTellingTexels)
{
    for (const Known &known : TELLING_TEXELS) {
        SCOPED_TRACE(known.index);
        const Texel &texel = levels[0][known.index];
        EXPECT_EQ(texel.r, known.r);
        EXPECT_EQ(texel.g, known.g);
        EXPECT_EQ(texel.b, known.b);
    }
}

TEST(MipmapLevels, BaseImageKeepsWithinThreeUnitsOfTheStraightLines)
{
    // Neighbouring telling texels bound each segment, so ten texels give nine segments; each inner
    // texel is checked as the end of one segment and the start of the next.
    const int segments = sizeof TELLING_TEXELS / sizeof TELLING_TEXELS[0] - 1;
    for (int k = 0; k < segments; ++k) {
        const Known &from = TELLING_TEXELS[k], &to = TELLING_TEXELS[k + 1];
        for (int i = from.index; i <= to.index; ++i) {
            // t runs from 0 at the segment's first texel to 1 at its last; for example, it is 0.5
            // at texel 32 between texels 0 and 64.
            const double t = static_cast<double>(i - from.index) / (to.index - from.index);
            for (int c = 0; c < 3; ++c) {
                const double line =
                    Component(from, c) + t * (Component(to, c) - Component(from, c));
                EXPECT_LE(std::fabs(Component(levels[0][i], c) - line), 3.0)
                    << "texel " << i << ", component " << c;
            }
        }
    }
}

TEST(MipmapLevels, EveryCoarserLevelIsTheRoundedMeanOfTheBaseImage)
{
    for (int level = 1; level < LEVEL_COUNT; ++level) {
        // Texel i of level L averages the 2^L base texels starting at i·2^L; at level 9, a single
        // texel covers all 512.
        const int covered = 1 << level;
        // Each level must span exactly the 512 base texels, so the sums below leave no base texel
        // out and count none twice.
        EXPECT_EQ(LevelWidth(level) * covered, 512);
        for (int i = 0; i < LevelWidth(level); ++i) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                // The expected mean is taken from the base image, not from the level above, so any
                // rounding in one level does not carry into the next.
                for (int j = i * covered; j < (i + 1) * covered; ++j)
                    sum += Component(levels[0][j], c);
                // The nearest whole value; a mean ending in one half rounds up.
                const int expected = static_cast<int>(std::floor(sum / double(covered) + 0.5));
                EXPECT_EQ(Component(levels[level][i], c), expected)
                    << "level " << level << ", texel " << i << ", component " << c;
            }
        }
    }
}

TEST(MipmapLevels, TheThreeCoarsestLevels)
{
    struct Case {
        int level;
        std::vector<Known> texels;
    };
    const Case cases[] = {
        {7, {{0, 252, 128, 1}, {1, 217, 227, 16}, {2, 87, 148, 92}, {3, 48, 50, 157}}},
        {8, {{0, 235, 178, 8}, {1, 67, 99, 124}}},
        {9, {{0, 151, 138, 66}}},
    };
    for (const Case &c : cases) {
        // ASSERT stops this test if the width is wrong, before it reads texels the level may not
        // have.
        ASSERT_EQ(LevelWidth(c.level), static_cast<int>(c.texels.size()));
        for (const Known &known : c.texels) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << ", texel " << known.index);
            const Texel &texel = levels[c.level][known.index];
            EXPECT_EQ(texel.r, known.r);
            EXPECT_EQ(texel.g, known.g);
            EXPECT_EQ(texel.b, known.b);
        }
    }
}

} // namespace
