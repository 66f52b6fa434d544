// glutSolidSphere's surface as freeglut builds it, for tests that work out what a sphere
// covers on the screen.
#pragma once

#include "lighting_model.h"

#include <array>
#include <cmath>
#include <vector>

namespace sphere_mesh {

// The points are unit vectors (and so also the normals): a pole on +z, `stacks` - 1 rings of
// `slices` points at every 180 / `stacks` degrees from it (each ring running clockwise seen
// from +z), a pole on -z. The triangles: fans round the poles, and between two rings quads cut
// from each point of the upper ring to the next point of the lower one.
struct Mesh {
    std::vector<lighting::Vec3> points;
    std::vector<std::array<int, 3>> triangles;
};

inline Mesh SphereMesh(int slices, int stacks)
{
    Mesh m;
    m.points.push_back({0, 0, 1});
    for (int i = 1; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const double polar = M_PI * i / stacks, around = -2 * M_PI * j / slices;
            m.points.push_back({std::cos(around) * std::sin(polar),
                                std::sin(around) * std::sin(polar), std::cos(polar)});
        }
    }
    m.points.push_back({0, 0, -1});
    const int bottom = static_cast<int>(m.points.size()) - 1;
    const auto ring = [&](int i, int j) { return 1 + (i - 1) * slices + j % slices; };
    for (int j = 0; j < slices; ++j) {
        m.triangles.push_back({ring(1, j), 0, ring(1, j + 1)});
        for (int i = 1; i < stacks - 1; ++i) {
            m.triangles.push_back({ring(i + 1, j), ring(i, j), ring(i + 1, j + 1)});
            m.triangles.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
        m.triangles.push_back({bottom, ring(stacks - 1, j), ring(stacks - 1, j + 1)});
    }
    return m;
}

} // namespace sphere_mesh
