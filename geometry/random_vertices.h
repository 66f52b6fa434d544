// The random geometry of the two throughput benchmarks: vertices in the cube [-2, 2]^3, each
// with a colour in [0, 1]^3, drawn from the C library's rand() after one srand(time(NULL)).
// Pure computation: no OpenGL call is made here, so the same seed gives the same data.
#pragma once

// The number of vertices both benchmarks draw: 30000 points, 15000 line segments or 10000
// triangles.
const int RANDOM_VERTEX_COUNT = 30000;

// The largest value of RandomNumber.
const int RANDOM_NUMBER_MAX = 32767;

// A number uniform in 0..32767 from one rand() call (see random_vertices.cpp for how).
int RandomNumber();

// n / 32767 * 4 - 2: 0 gives -2 and 32767 gives 2 exactly.
float RandomCoordinate(int n);

// n / 32767: 0 gives 0 and 32767 gives 1 exactly.
float RandomColourComponent(int n);

// Six draws in this order: x, y, z of the position, then r, g, b of the colour.
void RandomVertex(float position[3], float colour[3]);
