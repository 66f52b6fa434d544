// The named colour table: its size, the rows that show its order and its departures from the
// plain keyword list, and the form of every value (alpha 1, components k / 255 rounded to six
// decimals).
#include "common/named_colours.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct ColourRow {
    int index;
    const char *keyword;
    GLfloat rgba[4];
};

// Stored values as the colour table documents them.
const ColourRow kTellingRows[] = {
    {AliceBlue, "aliceblue", {0.941176f, 0.972549f, 1.0f, 1.0f}},
    {Black, "black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {Blue, "blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {Cyan, "cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {DarkSeaGreen, "darkseagreen", {0.560784f, 0.737255f, 0.545098f, 1.0f}},
    {Green, "green", {0.0f, 0.501961f, 0.0f, 1.0f}},
    {Lime, "lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {Magenta, "magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {Red, "red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {ExtraWhite, "extra white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {White, "white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {Yellow, "yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    {YellowGreen, "yellowgreen", {0.603922f, 0.803922f, 0.196078f, 1.0f}},
};

struct IndexRow {
    int enumerator;
    int index;
    const char *keyword;
};

// Where the enumerators must land. The gray forms are followed by the entry that a grey twin
// would push down (dimgray, then dodgerblue at 41 rather than 42), the extra white shifts every
// entry after tomato by one, and aqua/cyan and fuchsia/magenta are each two entries.
const IndexRow kIndexRows[] = {
    {AliceBlue, 0, "aliceblue"},
    {Aqua, 2, "aqua"},
    {Cyan, 20, "cyan"},
    {DarkGray, 24, "darkgray"},
    {DarkGreen, 25, "darkgreen"},
    {DarkSeaGreen, 33, "darkseagreen"},
    {DarkSlateGray, 35, "darkslategray"},
    {DarkTurquoise, 36, "darkturquoise"},
    {DimGray, 40, "dimgray"},
    {DodgerBlue, 41, "dodgerblue"},
    {Fuchsia, 45, "fuchsia"},
    {Gray, 50, "gray"},
    {Green, 51, "green"},
    {LightGray, 67, "lightgray"},
    {LightGreen, 68, "lightgreen"},
    {LightSlateGray, 73, "lightslategray"},
    {LightSteelBlue, 74, "lightsteelblue"},
    {Lime, 76, "lime"},
    {Magenta, 79, "magenta"},
    {Red, 113, "red"},
    {SlateGray, 125, "slategray"},
    {Snow, 126, "snow"},
    {Tomato, 132, "tomato"},
    {ExtraWhite, 133, "extra white"},
    {Turquoise, 134, "turquoise"},
    {White, 137, "white"},
    {Yellow, 139, "yellow"},
    {YellowGreen, 140, "yellowgreen"},
};

// An 8-bit value as the table stores it: value / 255 rounded to six decimals.
GLfloat Component(int value)
{
    return static_cast<GLfloat>(std::round(value * 1e6 / 255.0) / 1e6);
}

void ExpectRgb(const GLfloat *colour, int red, int green, int blue)
{
    EXPECT_FLOAT_EQ(colour[0], Component(red));
    EXPECT_FLOAT_EQ(colour[1], Component(green));
    EXPECT_FLOAT_EQ(colour[2], Component(blue));
}

} // namespace

TEST(NamedColours, HasOneEntryPerKeywordPlusTheExtraWhite)
{
    EXPECT_EQ(NAMED_COLOUR_COUNT, 141);
    EXPECT_EQ(YellowGreen + 1, NAMED_COLOUR_COUNT);
}

TEST(NamedColours, EnumeratorsSitAtTheirIndices)
{
    for (const IndexRow &row : kIndexRows) {
        EXPECT_EQ(row.enumerator, row.index) << row.keyword;
    }
}

TEST(NamedColours, TellingRowsHoldTheirStoredValues)
{
    for (const ColourRow &row : kTellingRows) {
        SCOPED_TRACE(row.keyword);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(named_colours[row.index][c], row.rgba[c]) << "component " << c;
        }
    }
}

TEST(NamedColours, DarkSeaGreenHasBlue139)
{
    ExpectRgb(named_colours[DarkSeaGreen], 143, 188, 139);
    EXPECT_NE(named_colours[DarkSeaGreen][2], Component(143));
}

TEST(NamedColours, ExtraWhiteStandsBetweenTomatoAndTurquoise)
{
    ExpectRgb(named_colours[ExtraWhite], 255, 255, 255);
    ExpectRgb(named_colours[ExtraWhite - 1], 255, 99, 71);  // tomato
    ExpectRgb(named_colours[ExtraWhite + 1], 64, 224, 208); // turquoise
}

TEST(NamedColours, GrayFormsCarryTheirValues)
{
    struct GrayRow {
        int index;
        const char *keyword;
        int rgb[3];
    };
    const GrayRow grays[] = {
        {DarkGray, "darkgray", {169, 169, 169}},
        {DarkSlateGray, "darkslategray", {47, 79, 79}},
        {DimGray, "dimgray", {105, 105, 105}},
        {Gray, "gray", {128, 128, 128}},
        {LightGray, "lightgray", {211, 211, 211}},
        {LightSlateGray, "lightslategray", {119, 136, 153}},
        {SlateGray, "slategray", {112, 128, 144}},
    };
    for (const GrayRow &row : grays) {
        SCOPED_TRACE(row.keyword);
        ExpectRgb(named_colours[row.index], row.rgb[0], row.rgb[1], row.rgb[2]);
    }
}

TEST(NamedColours, SynonymKeywordsAreSeparateEqualEntries)
{
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(named_colours[Aqua][c], named_colours[Cyan][c]) << "component " << c;
        EXPECT_EQ(named_colours[Fuchsia][c], named_colours[Magenta][c]) << "component " << c;
    }
}

TEST(NamedColours, AlphaIsOneEverywhere)
{
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i) {
        EXPECT_EQ(named_colours[i][3], 1.0f) << "entry " << i;
    }
}

// Each component must be k / 255 for an integer k from 0 to 255, rounded to six decimals, so
// the decimal written lies within 5e-7 of k / 255. The check reads the stored float back to six
// decimals and compares those digits with k / 255's, because the float itself may lie slightly
// more than 5e-7 from k / 255 (0.713725f, k = 182, is 5.2e-7 away).
TEST(NamedColours, ComponentsAreEightBitValuesToSixDecimals)
{
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i) {
        for (int c = 0; c < 3; ++c) {
            const double value = named_colours[i][c];
            const long k = std::lround(value * 255.0);
            ASSERT_GE(k, 0) << "entry " << i << " component " << c;
            ASSERT_LE(k, 255) << "entry " << i << " component " << c;
            EXPECT_EQ(std::lround(value * 1e6), std::lround(k * 1e6 / 255.0))
                << "entry " << i << " component " << c << " = " << value << ", k = " << k;
        }
    }
}
