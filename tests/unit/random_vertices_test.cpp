// Unit tests of the benchmarks' random vertices: the numbers, their mapping to coordinates and
// colours, the order of the draws and their repeatability.
#include "geometry/random_vertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(RandomVertices, NumbersMapOntoTheWholeRanges)
{
    struct Case {
        int n;
        float coordinate, colour;
    };
    const Case cases[] = {
        {0, -2.0f, 0.0f},
        {32767, 2.0f, 1.0f},
        {16384, static_cast<float>(16384.0 / 32767 * 4 - 2), static_cast<float>(16384.0 / 32767)},
        {1, static_cast<float>(4.0 / 32767 - 2), static_cast<float>(1.0 / 32767)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(RandomCoordinate(c.n), c.coordinate);
        EXPECT_EQ(RandomColourComponent(c.n), c.colour);
    }
    // Every number stays inside the ranges and the mapping keeps their order.
    float last_coordinate = -3.0f, last_colour = -1.0f;
    for (int n = 0; n <= RANDOM_NUMBER_MAX; ++n) {
        const float coordinate = RandomCoordinate(n);
        const float colour = RandomColourComponent(n);
        ASSERT_TRUE(coordinate >= -2.0f && coordinate <= 2.0f) << n;
        ASSERT_TRUE(colour >= 0.0f && colour <= 1.0f) << n;
        ASSERT_GT(coordinate, last_coordinate) << n;
        ASSERT_GT(colour, last_colour) << n;
        last_coordinate = coordinate;
        last_colour = colour;
    }
}

// glibc's rand() reaches 2^31 - 1; the numbers are its top 15 bits (rand() >> 16 there), one
// rand() call each, and they cover 0..32767 evenly.
TEST(RandomVertices, NumbersAreTheTopBitsOfOneRandCallAndUniform)
{
    const long long values_per_number = (RAND_MAX + 1LL) / (RANDOM_NUMBER_MAX + 1);
    srand(7);
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i)
        expected.push_back(static_cast<int>(rand() / values_per_number));
    srand(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(RandomNumber(), expected[i]) << i;

    const int DRAWS = 16 * 32768;
    const int BUCKETS = 16; // of 2048 numbers each
    std::vector<int> counts(BUCKETS, 0);
    int lowest = RANDOM_NUMBER_MAX, highest = 0;
    srand(11);
    for (int i = 0; i < DRAWS; ++i) {
        const int n = RandomNumber();
        ASSERT_TRUE(n >= 0 && n <= RANDOM_NUMBER_MAX) << n;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        ++counts[n / 2048];
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RANDOM_NUMBER_MAX);
    // 32768 expected in each bucket, with a standard deviation of about 175.
    for (int bucket = 0; bucket < BUCKETS; ++bucket)
        EXPECT_NEAR(counts[bucket], DRAWS / BUCKETS, 1000) << "bucket " << bucket;
}

TEST(RandomVertices, SixDrawsPerVertexPositionFirst)
{
    srand(12345);
    int numbers[12];
    for (int &n : numbers)
        n = RandomNumber();
    srand(12345);
    for (int vertex = 0; vertex < 2; ++vertex) {
        float position[3], colour[3];
        RandomVertex(position, colour);
        const int *n = numbers + 6 * vertex;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(position[i], RandomCoordinate(n[i])) << vertex << " axis " << i;
            EXPECT_EQ(colour[i], RandomColourComponent(n[3 + i])) << vertex << " channel " << i;
        }
    }
}

std::vector<float> Generate(unsigned seed)
{
    srand(seed);
    std::vector<float> data(RANDOM_VERTEX_COUNT * 6);
    for (int i = 0; i < RANDOM_VERTEX_COUNT; ++i)
        RandomVertex(&data[6 * i], &data[6 * i + 3]);
    return data;
}

TEST(RandomVertices, TheSameSeedGivesTheSameData)
{
    const std::vector<float> first = Generate(1700000000u);
    EXPECT_EQ(Generate(1700000000u), first);
    EXPECT_NE(Generate(1700000001u), first);
}

} // namespace
