// FoldDegrees: whole degrees from 0 to 359, the same as cutting the angle to an int and taking
// the remainder wherever an int holds the angle, and defined beyond that range as well.
#include "blending/fold_degrees.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// The rule as an int conversion states it; only for angles that an int holds.
int TruncateAndWrap(float angle)
{
    int degrees = static_cast<int>(angle) % 360;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

struct Case {
    float angle;
    int folded;
};

TEST(FoldDegrees, BoundariesOfTheTurn)
{
    const Case cases[] = {
        {0.0f, 0},     {0.9f, 0},     {-0.9f, 0},   {50.9f, 50},  {51.0f, 51},    {129.9f, 129},
        {130.0f, 130}, {359.9f, 359}, {360.0f, 0},  {361.5f, 1},  {725.0f, 5},    {-1.0f, 359},
        {-90.0f, 270}, {-270.0f, 90}, {-359.9f, 1}, {-360.0f, 0}, {-361.0f, 359}, {-720.5f, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldDegrees(c.angle), c.folded) << c.angle;
}

TEST(FoldDegrees, AgreesWithTruncationWhereAnIntHoldsTheAngle)
{
    for (float angle = -1000.0f; angle <= 1000.0f; angle += 0.25f)
        EXPECT_EQ(FoldDegrees(angle), TruncateAndWrap(angle)) << angle;
    // The largest floats below 2^31 and the int range's lower end.
    for (float angle : {16777216.0f, -16777216.0f, 2147483520.0f, -2147483520.0f, -2147483648.0f})
        EXPECT_EQ(FoldDegrees(angle), TruncateAndWrap(angle)) << angle;
}

TEST(FoldDegrees, AnglesBeyondTheRangeOfInt)
{
    // Each a whole number of degrees, exact in a float; the remainders worked out by hand
    // (2^31 = 5965232 * 360 + 128).
    const Case cases[] = {
        {2147483648.0f, 128}, {-2147483904.0f, 336}, {2147483904.0f, 24},
        {1e10f, 280},         {-1e10f, 80},          {1e20f, 272},
        {-1e20f, 88},         {FLT_MAX, 0},          {-FLT_MAX, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldDegrees(c.angle), c.folded) << c.angle;
}

TEST(FoldDegrees, InfiniteOrUndefinedAngleGivesZero)
{
    EXPECT_EQ(FoldDegrees(INFINITY), 0);
    EXPECT_EQ(FoldDegrees(-INFINITY), 0);
    EXPECT_EQ(FoldDegrees(NAN), 0);
}

} // namespace
