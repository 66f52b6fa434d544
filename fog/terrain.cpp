// Terrain generation: random-walk heights, vertices, fog coordinates, triangle
// indices and averaged normals.
#include "fog/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

float terrain_vertices[TERRAIN_VERTEX_COUNT][4];
float terrain_normals[TERRAIN_VERTEX_COUNT][3];
float terrain_fog_coords[TERRAIN_VERTEX_COUNT];
std::uint32_t terrain_indices[TERRAIN_MAX_TRIANGLES][3];
int triangle_count = 0;

namespace {

// Height term of the fog coordinate: the closer a vertex lies to the lowest
// level, the larger it is.
constexpr float FOG_HEIGHT_SCALE = 150.0f;
// Subtracted from every fog coordinate, so that high vertices of the front rows
// come out clear.
constexpr float FOG_OFFSET = 10.0f;

int VertexIndex(int row, int col)
{
    return row * GRID_SIZE + col;
}

// Random walk: every height is a step away from its left neighbour on the
// front row, from its front neighbour on the left column and from the mean of
// both elsewhere. Rows are filled front to back, each left to right, which
// fixes the order in which the random numbers are drawn.
void FillHeights(float height[GRID_SIZE][GRID_SIZE])
{
    height[0][0] = 0.0f;
    for (int col = 1; col < GRID_SIZE; ++col)
        height[0][col] = RandomStep(height[0][col - 1]);
    for (int row = 1; row < GRID_SIZE; ++row) {
        height[row][0] = RandomStep(height[row - 1][0]);
        for (int col = 1; col < GRID_SIZE; ++col)
            height[row][col] = RandomStep((height[row][col - 1] + height[row - 1][col]) * 0.5f);
    }
}

// Appends the triangle (a, b, c) and adds its unit face normal to the normal
// sums of its corners. The normal is (V2 - V0) x (V1 - V0), the reverse of the
// right-hand rule for the index order: the triangles are wound clockwise seen
// from above, yet a flat field gets normals pointing up.
void AppendTriangle(int a, int b, int c, float normal_sum[][3], int face_count[])
{
    std::uint32_t *triangle = terrain_indices[triangle_count++];
    triangle[0] = static_cast<std::uint32_t>(a);
    triangle[1] = static_cast<std::uint32_t>(b);
    triangle[2] = static_cast<std::uint32_t>(c);

    const float *v0 = terrain_vertices[a];
    const float *v1 = terrain_vertices[b];
    const float *v2 = terrain_vertices[c];
    const float u[3] = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
    const float v[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
    float normal[3] = {
        u[1] * v[2] - u[2] * v[1],
        u[2] * v[0] - u[0] * v[2],
        u[0] * v[1] - u[1] * v[0],
    };
    const float length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (length != 0.0f) {
        for (float &component : normal)
            component /= length;
    }

    for (int corner : {a, b, c}) {
        for (int i = 0; i < 3; ++i)
            normal_sum[corner][i] += normal[i];
        ++face_count[corner];
    }
}

} // namespace

float RandomStep(float x)
{
    // Computed in double: RAND_MAX is 2^31 - 1 here, more than a float holds,
    // and the quotient must not exceed 1.
    const double r = static_cast<double>(std::rand()) / RAND_MAX;
    return static_cast<float>(x + (r - 0.5));
}

void GenerateTerrain()
{
    GenerateTerrainFromSeed(static_cast<unsigned>(std::time(nullptr)));
}

void GenerateTerrainFromSeed(unsigned seed)
{
    std::srand(seed);
    float height[GRID_SIZE][GRID_SIZE]; // 40 kB, lives only while generating
    FillHeights(height);
    BuildTerrainFromHeights(height);
}

void BuildTerrainFromHeights(const float heights[GRID_SIZE][GRID_SIZE])
{
    for (int row = 0; row < GRID_SIZE; ++row) {
        for (int col = 0; col < GRID_SIZE; ++col) {
            float *vertex = terrain_vertices[VertexIndex(row, col)];
            vertex[0] = static_cast<float>(col - GRID_SIZE / 2);
            vertex[1] = heights[row][col];
            vertex[2] = static_cast<float>(-row);
            vertex[3] = 1.0f;
        }
    }

    // The lowest level never lies above 0, the height of the front left corner
    // of a generated field.
    float h_min = 0.0f;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int col = 0; col < GRID_SIZE; ++col)
            h_min = std::min(h_min, heights[row][col]);

    // fog = 150 / (height - h_min) - z - 10, with z = -row. The height term is
    // bounded by MAX_HEIGHT_FOG (see terrain.h) before the row is added: at the
    // lowest vertex it would be 150 / 0, +infinity. The division is skipped there.
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i) {
        const float depth = terrain_vertices[i][1] - h_min;
        const float height_term =
            depth > 0.0f ? std::min(FOG_HEIGHT_SCALE / depth, MAX_HEIGHT_FOG) : MAX_HEIGHT_FOG;
        terrain_fog_coords[i] = height_term - terrain_vertices[i][2] - FOG_OFFSET;
    }

    // Working storage, 160 kB on the stack, needed only here.
    float normal_sum[TERRAIN_VERTEX_COUNT][3] = {};
    int face_count[TERRAIN_VERTEX_COUNT] = {};

    // Two triangles for every grid square, squares in row-major order; both
    // share the diagonal from the square's front left to its back right corner.
    triangle_count = 0;
    for (int row = 1; row < GRID_SIZE; ++row) {
        for (int col = 1; col < GRID_SIZE; ++col) {
            AppendTriangle(VertexIndex(row - 1, col - 1), VertexIndex(row, col),
                           VertexIndex(row - 1, col), normal_sum, face_count);
            AppendTriangle(VertexIndex(row - 1, col - 1), VertexIndex(row, col - 1),
                           VertexIndex(row, col), normal_sum, face_count);
        }
    }

    // Plain mean of the face normals, not normalised again: where the faces
    // around a vertex disagree it is a little shorter than one. Every vertex
    // belongs to at least one triangle, so no count is zero.
    for (int i = 0; i < TERRAIN_VERTEX_COUNT; ++i)
        for (int k = 0; k < 3; ++k)
            terrain_normals[i][k] = normal_sum[i][k] / static_cast<float>(face_count[i]);
}
