// What the fixed-function pipeline computes for the lit scenes, worked out independently of
// the programs so that the tests can check their pixels against the lighting equation.
//
// Light 0 at its defaults is white, directional and shines along -z in eye coordinates; with
// the default global ambient light of 0.2 and the viewer at infinity, a surface's colour
// depends only on its material and on the z component of its unit normal in eye coordinates:
//   colour = 0.2 ambient + max(nz, 0) diffuse + (nz > 0 ? nz^shininess : 0) specular,
// clamped to 0..1, with the diffuse alpha as its alpha.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/material_table.h"
#include "session.h"

namespace lighting {

struct Vec3 {
    double x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec3 operator*(double s, Vec3 v)
{
    return {s * v.x, s * v.y, s * v.z};
}

inline double Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vec3 Unit(Vec3 v)
{
    return (1.0 / std::sqrt(Dot(v, v))) * v;
}

// glRotatef(degrees, 1, 0, 0) and glRotatef(degrees, 0, 1, 0) applied to a vector.
inline Vec3 RotateX(Vec3 v, double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

inline Vec3 RotateY(Vec3 v, double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

struct Rgba {
    double r, g, b, a;
};

inline Rgba Lit(const Material &m, double nz)
{
    const double diffuse = std::max(nz, 0.0);
    const double specular = nz > 0.0 ? std::pow(nz, static_cast<double>(m.shininess)) : 0.0;
    const auto channel = [&](int c) {
        return std::clamp(0.2 * m.ambient[c] + diffuse * m.diffuse[c] + specular * m.specular[c],
                          0.0, 1.0);
    };
    return {channel(0), channel(1), channel(2), std::clamp<double>(m.diffuse[3], 0.0, 1.0)};
}

// glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA): `source` drawn over `destination`.
inline Rgba Over(Rgba source, Rgba destination)
{
    const auto mix = [&](double s, double d) { return source.a * s + (1.0 - source.a) * d; };
    return {mix(source.r, destination.r), mix(source.g, destination.g),
            mix(source.b, destination.b), mix(source.a, destination.a)};
}

// Colours interpolated across a triangle: the corners' colours with weights summing to 1.
inline Rgba Interpolate(const Rgba corner[3], const double weight[3])
{
    Rgba mixed = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        mixed.r += weight[k] * corner[k].r;
        mixed.g += weight[k] * corner[k].g;
        mixed.b += weight[k] * corner[k].b;
        mixed.a += weight[k] * corner[k].a;
    }
    return mixed;
}

inline session::Rgb ToRgb(Rgba c)
{
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// A symmetric perspective projection as glFrustum(-half_width, half_width, -half_height,
// half_height, near, far) sets it, over a viewport of the whole window.
struct Projection {
    double half_width, half_height, near;
    int width, height;
};

// The view of the rotating programs: glTranslatef(0, 0, -5), glRotatef(rotatex, 1, 0, 0),
// glRotatef(rotatey, 0, 1, 0) and glScalef(scale, scale, scale), under the projection.
struct View {
    Projection projection;
    double rotatex = 0, rotatey = 0, scale = 1;
};

// A direction turned as the view turns the scene.
inline Vec3 Turn(const View &view, Vec3 v)
{
    return RotateX(RotateY(v, view.rotatey), view.rotatex);
}

// A point of the scene in eye coordinates.
inline Vec3 Eye(const View &view, Vec3 point)
{
    return Turn(view, view.scale * point) + Vec3{0, 0, -5};
}

// The window position (pixels from the lower-left corner) of a point in eye coordinates.
inline void ToWindow(const Projection &p, Vec3 eye, double *x, double *y)
{
    const double depth = -eye.z;
    *x = (eye.x * p.near / depth / p.half_width + 1.0) * p.width / 2.0;
    *y = (eye.y * p.near / depth / p.half_height + 1.0) * p.height / 2.0;
}

// The direction from the eye through the centre of pixel (x, y), with z = -1.
inline Vec3 RayThroughPixel(const Projection &p, int x, int y)
{
    const double ndc_x = 2.0 * (x + 0.5) / p.width - 1.0;
    const double ndc_y = 2.0 * (y + 0.5) / p.height - 1.0;
    return {ndc_x * p.half_width / p.near, ndc_y * p.half_height / p.near, -1.0};
}

} // namespace lighting
