// Random landscape of the volumetric fog program: a height field made by a
// random walk, with the vertex, normal, fog-coordinate and index arrays that the
// program hands to OpenGL as client-side vertex arrays. Pure computation over the
// standard library's rand; no OpenGL call is made here.
#pragma once

#include <cstdint>

// The field is GRID_SIZE x GRID_SIZE vertices; vertex (row, col) has the index
// row * GRID_SIZE + col. Row 0 is the front edge, row GRID_SIZE - 1 the back edge.
constexpr int GRID_SIZE = 100;
constexpr int TERRAIN_VERTEX_COUNT = GRID_SIZE * GRID_SIZE;
constexpr int TERRAIN_MAX_TRIANGLES = 2 * (GRID_SIZE - 1) * (GRID_SIZE - 1);

// Upper bound of the height term 150 / (height - h_min) of a fog coordinate.
// At the lowest vertex that term is 150 / 0, +infinity, and just above the
// lowest level it is still enormous; an infinite coordinate can turn into NaN
// when it is interpolated across a triangle (infinity times a zero weight), so
// it is clamped.
// The program's fog uses density 0.02 and the linear range 1 to 100. At
// 1.0e6 the linear factor (100 - c) / 99 clamps to 0, e^(-0.02 c) = e^(-20000)
// and e^(-(0.02 c)^2) = e^(-4e8) both underflow to 0 in float, while
// (0.02 c)^2 = 4e8 stays far below FLT_MAX: a clamped vertex is pure fog colour
// in every fog mode and nothing overflows. The row term is added after the
// clamp, so the coordinate still grows by one per row and stays an exact
// integer in float (1.0e6 + 89 < 2^24).
constexpr float MAX_HEIGHT_FOG = 1.0e6f;

// Filled once at start-up, then only read.
extern float terrain_vertices[TERRAIN_VERTEX_COUNT][4]; // x = col - 50, y, z = -row, w = 1
extern float terrain_normals[TERRAIN_VERTEX_COUNT][3];  // averaged unit face normals
extern float terrain_fog_coords[TERRAIN_VERTEX_COUNT];
extern std::uint32_t terrain_indices[TERRAIN_MAX_TRIANGLES][3]; // clockwise from above
extern int triangle_count;

// x moved by a uniform random amount in [-0.5, 0.5]: one rand() per call.
float RandomStep(float x);

// Seeds rand with the calendar time, so every run gives a different landscape,
// and generates it.
void GenerateTerrain();

// Seeds rand with seed and generates the landscape: the same seed always gives
// the same arrays.
void GenerateTerrainFromSeed(unsigned seed);

// Fills every terrain array from a finished height field, heights[row][col];
// the random walk ends here, and any other field can be passed in.
void BuildTerrainFromHeights(const float heights[GRID_SIZE][GRID_SIZE]);
