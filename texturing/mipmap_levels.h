// The stored mipmap levels of mipmaps_1d: ten levels of a one-dimensional RGB texture, from
// the 512-texel base image (level 0) down to a single texel (level 9). Level 0 is a colour
// ramp from orange-red through yellow, green and blue to violet; every coarser level is the
// base image box-filtered: texel i of level k is the rounded mean of the 2^k level-0 texels
// it covers. Plain data: no OpenGL call is made here.
#pragma once

// One texel as glTexImage1D reads GL_RGB / GL_UNSIGNED_BYTE data: three bytes, no padding.
struct Texel {
    unsigned char r, g, b;
};
static_assert(sizeof(Texel) == 3, "a texel is three bytes");

constexpr int LEVEL_COUNT = 10;
constexpr int BASE_WIDTH = 512; // texels of level 0

// Level k has 512 / 2^k texels: 512, 256, 128, ..., 2, 1.
constexpr int LevelWidth(int level)
{
    return BASE_WIDTH >> level;
}

// levels[k] holds the LevelWidth(k) texels of level k, left to right.
extern const Texel *const levels[LEVEL_COUNT];
