// Unit tests of the terrain generator: index list, random-walk heights, vertex
// layout, fog coordinates and averaged normals.
#include "fog/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Fixed seed for GenerateTerrainFromSeed, and for std::srand where a test replays the generator's
// draws, so the expected values repeat on every run.
constexpr unsigned SEED = 20240611u;
// sqrt(1/2), each nonzero component of a unit normal tilted 45 degrees, such as (1, 1, 0) /
// sqrt(2).
constexpr float SQRT_HALF = 0.70710678f;

// The fog parameters of the volumetric fog program.
constexpr float FOG_DENSITY = 0.02f;
// Linear fog is complete from this coordinate on, so the lowest vertices must reach at least this
// value.
constexpr float FOG_END = 100.0f;

// Row-major position in the vertex arrays; with the 100-wide grid the index cases assume, (1, 1)
// is 101 and (99, 99) is 9999.
int Index(int row, int col)
{
    return row * GRID_SIZE + col;
}

float Height(int row, int col)
{
    // Component 1 of a vertex is its height y.
    return terrain_vertices[Index(row, col)][1];
}

float LowestHeight()
{
    // Starting from vertex 0 rather than a sentinel keeps the minimum a real height even when all
    // heights are equal.
    float h_min = terrain_vertices[0][1];
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i)
        h_min = std::min(h_min, terrain_vertices[i][1]);
    return h_min;
}

// Builds the terrain from heights given as a function of (row, col).
void BuildFrom(const std::function<float(int, int)> &height)
{
    // Static keeps the GRID_SIZE by GRID_SIZE array off the stack; every cell is rewritten on each
    // call, so no earlier field leaks into the next build.
    static float field[GRID_SIZE][GRID_SIZE];
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int col = 0; col < GRID_SIZE; ++col)
            field[row][col] = height(row, col);
    // Unlike GenerateTerrainFromSeed this takes the heights as given, with no random walk, so the
    // fog and normal cases below can choose exact shapes.
    BuildTerrainFromHeights(field);
}

// Copies of the generator's global arrays, taken so two generations can be compared after the
// second has overwritten the first.
struct Snapshot {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> fog;
    std::vector<std::uint32_t> indices;
    int triangles;
};

Snapshot TakeSnapshot()
{
    Snapshot s;
    // Each vertex holds four floats (x, y, z, w) and each normal three; the pointers walk the
    // two-dimensional arrays as flat runs.
    s.vertices.assign(&terrain_vertices[0][0], &terrain_vertices[0][0] + 4 * TERRAIN_VERTEX_COUNT);
    s.normals.assign(&terrain_normals[0][0], &terrain_normals[0][0] + 3 * TERRAIN_VERTEX_COUNT);
    s.fog.assign(terrain_fog_coords, terrain_fog_coords + TERRAIN_VERTEX_COUNT);
    // All TERRAIN_MAX_TRIANGLES slots are copied, not only the first triangle_count, so a
    // comparison covers the whole index array.
    s.indices.assign(&terrain_indices[0][0], &terrain_indices[0][0] + 3 * TERRAIN_MAX_TRIANGLES);
    s.triangles = triangle_count;
    return s;
}

// The message names the vertex because the callers loop over the whole grid and would otherwise
// give no position.
void ExpectNormal(int row, int col, float x, float y, float z, float tolerance = 1e-6f)
{
    const float *n = terrain_normals[Index(row, col)];
    EXPECT_NEAR(n[0], x, tolerance) << "vertex (" << row << ", " << col << ")";
    EXPECT_NEAR(n[1], y, tolerance) << "vertex (" << row << ", " << col << ")";
    EXPECT_NEAR(n[2], z, tolerance) << "vertex (" << row << ", " << col << ")";
}

// ---------------------------------------------------------------- indices

TEST(TerrainIndices, CountAndRange)
{
    GenerateTerrainFromSeed(SEED);
    // Two triangles for each of the 99 by 99 grid squares: 2 * 99 * 99 = 19602, with three indices
    // each.
    ASSERT_EQ(triangle_count, 19602);
    ASSERT_EQ(triangle_count * 3, 58806);
    // Every index must name one of the 10000 vertices.
    for (int t = 0; t < triangle_count; ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(terrain_indices[t][k], 10000u) << "triangle " << t;
}

TEST(TerrainIndices, FirstAndLastTriangles)
{
    struct Case {
        int triangle;
        std::uint32_t a, b, c;
    };
    // Triangles 0 and 1 split the square with corners 0, 1, 100 and 101 along its 0 to 101
    // diagonal. A row holds 99 squares, so triangle 198 starts square 99, the first of row 1. The
    // last two triangles split square 9800, whose front-left corner is 9898.
    const Case cases[] = {
        {0, 0, 101, 1},
        {1, 0, 100, 101},
        {2, 1, 102, 2},
        {197, 98, 198, 199},
        {198, 100, 201, 101},
        {19600, 9898, 9999, 9899},
        {19601, 9898, 9998, 9999},
    };
    GenerateTerrainFromSeed(SEED);
    for (const Case &c : cases) {
        const std::uint32_t *t = terrain_indices[c.triangle];
        EXPECT_EQ(t[0], c.a) << "triangle " << c.triangle;
        EXPECT_EQ(t[1], c.b) << "triangle " << c.triangle;
        EXPECT_EQ(t[2], c.c) << "triangle " << c.triangle;
    }
}

TEST(TerrainIndices, TrianglesHalveGridSquaresInRowMajorOrderClockwiseFromAbove)
{
    GenerateTerrainFromSeed(SEED);
    for (int t = 0; t < triangle_count; ++t) {
        // Triangles 2s and 2s + 1 belong to square s; for t = 198, s = 99, which is row 1, column
        // 0, with front-left vertex 100.
        const int square = t / 2;
        const int front_left = Index(square / (GRID_SIZE - 1), square % (GRID_SIZE - 1));
        const int corners[] = {front_left, front_left + 1, front_left + GRID_SIZE,
                               front_left + GRID_SIZE + 1};
        const std::uint32_t *tri = terrain_indices[t];
        // Each triangle starts at its square's front-left corner, and its three indices are
        // distinct corners of that square.
        ASSERT_EQ(tri[0], static_cast<std::uint32_t>(front_left)) << "triangle " << t;
        for (int k = 0; k < 3; ++k)
            ASSERT_NE(std::find(std::begin(corners), std::end(corners), static_cast<int>(tri[k])),
                      std::end(corners))
                << "triangle " << t;
        ASSERT_TRUE(tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]);

        // Seen from above (from +y) a clockwise triangle has its right-hand
        // normal pointing down.
        const float *v0 = terrain_vertices[tri[0]];
        const float *v1 = terrain_vertices[tri[1]];
        const float *v2 = terrain_vertices[tri[2]];
        // az * bx - ax * bz is the y component of (v1 - v0) x (v2 - v0); for triangle 0, a = (1,
        // -1) and b = (1, 0) in x and z, giving -1.
        const float ax = v1[0] - v0[0], az = v1[2] - v0[2];
        const float bx = v2[0] - v0[0], bz = v2[2] - v0[2];
        ASSERT_LT(az * bx - ax * bz, 0.0f) << "triangle " << t;
    }
}

TEST(TerrainIndices, EveryVertexBelongsToTheTrianglesAroundIt)
{
    struct Case {
        int row, col, triangles;
    };
    // The diagonal of each square runs from its front-left to its back-right corner, so grid
    // corners on it lie in two triangles and the other two corners in one. An edge vertex lies in
    // three triangles and an interior vertex in six.
    const Case cases[] = {
        {0, 0, 2},   {0, 99, 1}, {99, 0, 1},  {99, 99, 2}, {0, 50, 3},
        {99, 50, 3}, {50, 0, 3}, {50, 99, 3}, {50, 50, 6}, {1, 1, 6},
    };
    GenerateTerrainFromSeed(SEED);
    std::vector<int> uses(TERRAIN_VERTEX_COUNT, 0);
    for (int t = 0; t < triangle_count; ++t)
        for (int k = 0; k < 3; ++k)
            ++uses[terrain_indices[t][k]];
    for (const Case &c : cases)
        EXPECT_EQ(uses[Index(c.row, c.col)], c.triangles)
            << "vertex (" << c.row << ", " << c.col << ")";
    // No vertex may be left out of every triangle.
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 0), 0);
}

// ------------------------------------------------------- vertices, heights

TEST(TerrainVertices, GridLayout)
{
    GenerateTerrainFromSeed(SEED);
    for (int row = 0; row < GRID_SIZE; ++row) {
        for (int col = 0; col < GRID_SIZE; ++col) {
            const float *v = terrain_vertices[Index(row, col)];
            // x runs from -50 at column 0 to 49 at column 99, rows recede along -z, and w is 1 at
            // every vertex.
            ASSERT_EQ(v[0], static_cast<float>(col - 50)) << row << ", " << col;
            ASSERT_EQ(v[2], static_cast<float>(-row)) << row << ", " << col;
            ASSERT_EQ(v[3], 1.0f) << row << ", " << col;
        }
    }
    EXPECT_EQ(terrain_vertices[0][0], -50.0f);
    EXPECT_EQ(terrain_vertices[9999][0], 49.0f);
    EXPECT_EQ(terrain_vertices[9999][2], -99.0f);
}

TEST(TerrainHeights, FrontLeftCornerIsZero)
{
    // 4000000000 lies beyond the range of a 32-bit int, so large unsigned seeds are covered too.
    const unsigned seeds[] = {1u, 7u, SEED, 4000000000u};
    for (unsigned seed : seeds) {
        GenerateTerrainFromSeed(seed);
        EXPECT_EQ(Height(0, 0), 0.0f) << "seed " << seed;
    }
}

// Every height is at most half a unit from the value it was stepped from, and
// the steps use the whole range in both directions.
TEST(TerrainHeights, EachStepIsAtMostHalfAUnit)
{
    const unsigned seeds[] = {1u, SEED};
    for (unsigned seed : seeds) {
        GenerateTerrainFromSeed(seed);
        float lowest_step = 0.0f, highest_step = 0.0f;
        for (int row = 0; row < GRID_SIZE; ++row) {
            for (int col = 0; col < GRID_SIZE; ++col) {
                // The corner has no neighbour to step from; its height is checked to be 0 by
                // another test.
                if (row == 0 && col == 0)
                    continue;
                float from;
                // The front row steps from its left neighbour and the left column from the vertex
                // in front of it. Every other vertex steps from the mean of those two neighbours.
                if (row == 0)
                    from = Height(0, col - 1);
                else if (col == 0)
                    from = Height(row - 1, 0);
                else
                    from = (Height(row, col - 1) + Height(row - 1, col)) * 0.5f;
                const float step = Height(row, col) - from;
                ASSERT_LE(std::fabs(step), 0.5f)
                    << "seed " << seed << ", (" << row << ", " << col << ")";
                lowest_step = std::min(lowest_step, step);
                highest_step = std::max(highest_step, step);
            }
        }
        // Across a whole grid the steps should come within 0.01 of both limits, which shows the
        // range is not narrower than half a unit.
        EXPECT_LT(lowest_step, -0.49f) << "seed " << seed;
        EXPECT_GT(highest_step, 0.49f) << "seed " << seed;
    }
}

// The random numbers are drawn row after row, each row left to right: the
// front row takes the first 99, then the left end of row 1, then its others.
TEST(TerrainHeights, RandomNumbersAreDrawnRowByRow)
{
    GenerateTerrainFromSeed(SEED);
    // The test relies on the generator drawing from std::rand: reseeding with the same seed
    // replays its draws, and next_step maps each draw to [-0.5, 0.5]. Tracing the first three rows
    // is enough to fix the order of the draws.
    std::srand(SEED);
    auto next_step = [] { return static_cast<double>(std::rand()) / RAND_MAX - 0.5; };
    for (int col = 1; col < GRID_SIZE; ++col)
        ASSERT_NEAR(Height(0, col) - Height(0, col - 1), next_step(), 1e-5) << "col " << col;
    for (int row = 1; row <= 2; ++row) {
        ASSERT_NEAR(Height(row, 0) - Height(row - 1, 0), next_step(), 1e-5) << "row " << row;
        for (int col = 1; col < GRID_SIZE; ++col) {
            const double mean = (Height(row, col - 1) + Height(row - 1, col)) * 0.5;
            ASSERT_NEAR(Height(row, col) - mean, next_step(), 1e-5)
                << "(" << row << ", " << col << ")";
        }
    }
}

TEST(TerrainSeed, SameSeedGivesIdenticalArrays)
{
    GenerateTerrainFromSeed(SEED);
    const Snapshot first = TakeSnapshot();
    // Generating another terrain in between shows the result depends on the seed alone, not on
    // what the arrays held before.
    GenerateTerrainFromSeed(SEED + 1);
    GenerateTerrainFromSeed(SEED);
    const Snapshot second = TakeSnapshot();
    EXPECT_EQ(first.triangles, second.triangles);
    EXPECT_TRUE(first.vertices == second.vertices);
    EXPECT_TRUE(first.normals == second.normals);
    EXPECT_TRUE(first.fog == second.fog);
    EXPECT_TRUE(first.indices == second.indices);
}

TEST(TerrainSeed, DifferentSeedGivesDifferentTerrain)
{
    GenerateTerrainFromSeed(SEED);
    const Snapshot first = TakeSnapshot();
    GenerateTerrainFromSeed(SEED + 1);
    const Snapshot second = TakeSnapshot();
    EXPECT_FALSE(first.vertices == second.vertices);
    EXPECT_FALSE(first.fog == second.fog);
    // The index list depends only on the grid, so it stays the same across seeds.
    EXPECT_TRUE(first.indices == second.indices);
}

TEST(TerrainSeed, TimeSeededGenerationFillsTheArrays)
{
    // Clearing first means the checks can pass only if GenerateTerrain writes the arrays itself.
    triangle_count = 0;
    std::memset(terrain_vertices, 0, sizeof terrain_vertices);
    GenerateTerrain();
    EXPECT_EQ(triangle_count, 19602);
    EXPECT_EQ(Height(0, 0), 0.0f);
    EXPECT_EQ(terrain_vertices[9999][3], 1.0f);
    int nonzero = 0;
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i)
        nonzero += terrain_vertices[i][1] != 0.0f;
    // A time seed gives unpredictable heights, so only a rough count of nonzero ones is checked.
    EXPECT_GT(nonzero, TERRAIN_VERTEX_COUNT / 2);
}

TEST(RandomStep, MovesByAtMostHalfAUnitEitherWay)
{
    const float starts[] = {0.0f, 7.25f, -3.5f};
    for (float x : starts) {
        // Reseeding for each start gives every start the same 20000 draws.
        std::srand(SEED);
        double lowest = 0.0, highest = 0.0;
        for (int i = 0; i < 20000; ++i) {
            const double step = static_cast<double>(RandomStep(x)) - x;
            ASSERT_LE(std::fabs(step), 0.5) << "from " << x;
            lowest = std::min(lowest, step);
            highest = std::max(highest, step);
        }
        EXPECT_LT(lowest, -0.49) << "from " << x;
        EXPECT_GT(highest, 0.49) << "from " << x;
    }
}

// ------------------------------------------------------------------- fog

float FlatOne(int, int)
{
    return 1.0f;
}

// Heights 1 everywhere except two pits at -2, in rows 3 and 60.
float TwoPits(int row, int col)
{
    // With the lowest height at -2, every other vertex lies 3 above it, so its height term is 150
    // / 3 = 50.
    if ((row == 3 && col == 7) || (row == 60 && col == 20))
        return -2.0f;
    return 1.0f;
}

// A pit at -1 with a neighbour a hundred-thousandth above it.
float NearlyLowest(int row, int col)
{
    // The neighbour's depth of 1e-5 gives 150 / 1e-5, far beyond MAX_HEIGHT_FOG, so it takes the
    // cap just as the pit does.
    if (row == 5 && col == 5)
        return -1.0f;
    if (row == 5 && col == 6)
        return -1.0f + 1e-5f;
    return 1.0f;
}

// The expected coordinates follow fog = 150 / (height - lowest) + row - 10. The quotient is
// replaced by MAX_HEIGHT_FOG when it would exceed that value or the height is the lowest. Flat at
// 1 gives 150 + 40 - 10 = 180 at row 40, and a pit in row 3 gives M + 3 - 10.
TEST(TerrainFog, HandMadeFields)
{
    struct Case {
        const char *field;
        float (*height)(int, int);
        int row, col;
        float fog;
    };
    const float M = MAX_HEIGHT_FOG;
    const Case cases[] = {
        // Every height above 0: the lowest level stays at 0.
        {"flat at 1", FlatOne, 0, 0, 140.0f},
        {"flat at 1", FlatOne, 40, 13, 180.0f},
        {"flat at 1", FlatOne, 99, 99, 239.0f},
        {"two pits", TwoPits, 0, 0, 40.0f},
        {"two pits", TwoPits, 3, 8, 43.0f},
        {"two pits", TwoPits, 99, 99, 139.0f},
        {"two pits", TwoPits, 3, 7, M - 7.0f},
        {"two pits", TwoPits, 60, 20, M + 50.0f},
        {"nearly lowest", NearlyLowest, 5, 5, M - 5.0f},
        {"nearly lowest", NearlyLowest, 5, 6, M - 5.0f},
        {"nearly lowest", NearlyLowest, 5, 7, 75.0f - 5.0f},
        {"flat at 0", [](int, int) { return 0.0f; }, 0, 0, M - 10.0f},
        {"flat at 0", [](int, int) { return 0.0f; }, 99, 0, M + 89.0f},
    };
    for (const Case &c : cases) {
        BuildFrom(c.height);
        EXPECT_FLOAT_EQ(terrain_fog_coords[Index(c.row, c.col)], c.fog)
            << c.field << ", vertex (" << c.row << ", " << c.col << ")";
    }
}

TEST(TerrainFog, BoundedCoordinatesStillGrowWithTheRow)
{
    // A flat field puts every vertex at the lowest level, so each term is MAX_HEIGHT_FOG, and the
    // coordinates must still differ by exactly 1 per row in float arithmetic.
    BuildFrom([](int, int) { return 0.0f; });
    for (int row = 1; row < GRID_SIZE; ++row)
        ASSERT_EQ(terrain_fog_coords[Index(row, 17)] - terrain_fog_coords[Index(row - 1, 17)], 1.0f)
            << "row " << row;
}

TEST(TerrainFog, GeneratedTerrainFollowsHeightAndRow)
{
    const unsigned seeds[] = {1u, SEED};
    for (unsigned seed : seeds) {
        GenerateTerrainFromSeed(seed);
        const double h_min = LowestHeight();
        // The random walk must dip below its zero corner here, so the lowest level is the
        // terrain's own minimum rather than 0.
        ASSERT_LT(h_min, 0.0) << "seed " << seed;
        int bounded = 0;
        for (int row = 0; row < GRID_SIZE; ++row) {
            for (int col = 0; col < GRID_SIZE; ++col) {
                const double depth = Height(row, col) - h_min;
                // This mirrors the cap: a depth of 0, at the lowest vertex, or a quotient at or
                // above MAX_HEIGHT_FOG takes the bound, and at least one vertex must do so.
                double term = MAX_HEIGHT_FOG;
                if (depth > 0.0 && 150.0 / depth < MAX_HEIGHT_FOG)
                    term = 150.0 / depth;
                else
                    ++bounded;
                const double expected = term + row - 10;
                // The tolerance is relative because coordinates near the cap are large.
                ASSERT_NEAR(terrain_fog_coords[Index(row, col)], expected,
                            1e-5 * std::max(1.0, std::fabs(expected)))
                    << "seed " << seed << ", (" << row << ", " << col << ")";
            }
        }
        EXPECT_GE(bounded, 1) << "seed " << seed;
    }
}

TEST(TerrainFog, NoCoordinateIsInfiniteOrNaN)
{
    const unsigned seeds[] = {1u, 2u, 3u, SEED};
    for (unsigned seed : seeds) {
        // Without the cap, a vertex at the lowest level would divide 150 by zero.
        GenerateTerrainFromSeed(seed);
        for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i)
            ASSERT_TRUE(std::isfinite(terrain_fog_coords[i])) << "seed " << seed << ", " << i;
    }
    // A flat field has every vertex at depth 0, the case most likely to give infinities.
    BuildFrom([](int, int) { return 0.0f; });
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i)
        ASSERT_TRUE(std::isfinite(terrain_fog_coords[i])) << "flat field, " << i;
}

// The lowest vertices must show pure fog colour in the linear, exponential and
// squared exponential fog of the program, without overflowing on the way.
TEST(TerrainFog, LowestVerticesAreFullyFoggedInEveryMode)
{
    GenerateTerrainFromSeed(SEED);
    const float h_min = LowestHeight();
    int lowest = 0;
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i) {
        if (terrain_vertices[i][1] != h_min)
            continue;
        ++lowest;
        const float c = terrain_fog_coords[i];
        // The exponential modes use exp(-density * c) and exp(-(density * c)^2). Each must
        // underflow to exactly 0, while the square must stay finite, which bounds the coordinate
        // from above as well.
        const float scaled = FOG_DENSITY * c;
        EXPECT_GE(c, FOG_END);
        EXPECT_EQ(std::exp(-scaled), 0.0f);
        EXPECT_TRUE(std::isfinite(scaled * scaled));
        EXPECT_EQ(std::exp(-(scaled * scaled)), 0.0f);
    }
    EXPECT_GE(lowest, 1);
}

// ---------------------------------------------------------------- normals

TEST(TerrainNormals, FlatFieldPointsStraightUp)
{
    // Exact comparison holds because a flat field leaves no rounding in the face normals; the
    // negative level shows the height itself does not matter.
    const float levels[] = {0.0f, 3.5f, -2.0f};
    for (float level : levels) {
        BuildFrom([level](int, int) { return level; });
        for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i) {
            ASSERT_EQ(terrain_normals[i][0], 0.0f) << "level " << level << ", " << i;
            ASSERT_EQ(terrain_normals[i][1], 1.0f) << "level " << level << ", " << i;
            ASSERT_EQ(terrain_normals[i][2], 0.0f) << "level " << level << ", " << i;
        }
    }
}

// height = a * col + b * row is a plane y = a * (x + 50) - b * z whose upward
// unit normal is (-a, 1, b) / sqrt(a^2 + 1 + b^2), at every vertex.
TEST(TerrainNormals, TiltedPlaneGivesItsUnitNormal)
{
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.25f, 0.0f}, {0.0f, -0.5f}, {0.5f, 0.25f}, {-0.375f, 0.125f}};
    for (const Case &c : cases) {
        // Each case is a plane, with a and b as its per-column and per-row slopes.
        BuildFrom([c](int row, int col) { return c.a * col + c.b * row; });
        const float length = std::sqrt(c.a * c.a + 1.0f + c.b * c.b);
        for (int row = 0; row < GRID_SIZE; ++row)
            for (int col = 0; col < GRID_SIZE; ++col)
                ExpectNormal(row, col, -c.a / length, 1.0f / length, c.b / length);
        // HasFailure names the failing plane once, after the per-vertex messages.
        if (HasFailure())
            FAIL() << "plane a = " << c.a << ", b = " << c.b;
    }
}

// Two planes sloping at 45 degrees meet along a fold. Away from the fold each
// vertex has its side's unit normal; on the fold, three faces of each side
// average to (0, sqrt(1/2), 0): shorter than one, since the mean is not
// normalised again.
TEST(TerrainNormals, FoldAveragesBothSidesWithoutRenormalising)
{
    struct Case {
        const char *name;
        bool along_rows; // the fold runs along a row rather than a column
        float sign;      // +1 for a valley, -1 for a ridge
    };
    const Case cases[] = {
        {"valley along column 50", false, 1.0f},
        {"ridge along column 50", false, -1.0f},
        {"valley along row 50", true, 1.0f},
        {"ridge along row 50", true, -1.0f},
    };
    for (const Case &c : cases) {
        BuildFrom([c](int row, int col) {
            // The height is sign * |across - 50|, so the fold lies on row or column 50 and each
            // side slopes by 1 per step.
            return c.sign * std::fabs(static_cast<float>((c.along_rows ? row : col) - 50));
        });
        for (int row = 0; row < GRID_SIZE; ++row) {
            for (int col = 0; col < GRID_SIZE; ++col) {
                const int across = c.along_rows ? row : col;
                const int along = c.along_rows ? col : row;
                if (across == 50) {
                    // Fold vertices on the grid border touch fewer faces, so their average is not
                    // checked.
                    if (along > 0 && along < GRID_SIZE - 1)
                        ExpectNormal(row, col, 0.0f, SQRT_HALF, 0.0f);
                    continue;
                }
                // Slope of the height across the fold on this side.
                const float slope = across < 50 ? -c.sign : c.sign;
                // These are the tilted-plane normals with the slope across the fold as a or b: for
                // a fold along rows the slope is b and the normal is (0, 1, b) / sqrt(2).
                if (c.along_rows)
                    ExpectNormal(row, col, 0.0f, SQRT_HALF, slope * SQRT_HALF);
                else
                    ExpectNormal(row, col, -slope * SQRT_HALF, SQRT_HALF, 0.0f);
            }
        }
        if (HasFailure())
            FAIL() << c.name;
    }
}

// The back left and front right corners belong to one triangle each, so their
// normal is that triangle's own unit normal, tilted away from a raised
// neighbour.
TEST(TerrainNormals, SingleTriangleCornersTakeItsNormal)
{
    struct Case {
        int raised_row, raised_col;
        int corner_row, corner_col;
        float x, y, z;
    };
    const Case cases[] = {
        {0, 98, 0, 99, SQRT_HALF, SQRT_HALF, 0.0f},
        {98, 0, 99, 0, 0.0f, SQRT_HALF, -SQRT_HALF},
    };
    for (const Case &c : cases) {
        // In the first case the raised vertex at column 98 is the corner's left neighbour, so the
        // triangle falls by 1 towards +x and its normal is (1, 1, 0) / sqrt(2).
        BuildFrom([c](int row, int col) {
            return row == c.raised_row && col == c.raised_col ? 1.0f : 0.0f;
        });
        ExpectNormal(c.corner_row, c.corner_col, c.x, c.y, c.z);
    }
}

TEST(TerrainNormals, GeneratedTerrainNormalsPointUpAndAreAtMostUnit)
{
    GenerateTerrainFromSeed(SEED);
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i) {
        const float *n = terrain_normals[i];
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Averaging unit normals of upward faces keeps y positive and the length at most 1; the
        // lower bound of 0.5 shows neighbouring faces never nearly cancel.
        ASSERT_GT(n[1], 0.0f) << "vertex " << i;
        ASSERT_LE(length, 1.0f + 1e-6f) << "vertex " << i;
        ASSERT_GT(length, 0.5f) << "vertex " << i;
    }
}

} // namespace
