// The sub-pixel shifts of the projection for antialiasing by accumulation: a square grid of
// 2r + 1 shifts per axis, from -0.9 to +0.9 of a pixel in equal steps, so that the passes
// together sample a box 1.8 pixels wide around each pixel's centre.
#pragma once

// The shift of grid position `index` (from -radius to radius) along an axis that the viewport
// spans with `viewport_size` pixels, in units of a near-plane window 4 units across: one pixel
// is 4 / viewport_size units, and the grid step is 0.9 / radius of a pixel. The arithmetic is
// single precision. A viewport with no pixels along the axis has nothing to sample between,
// so every shift is 0 there, not the infinite or undefined value a division by 0 would give.
inline float JitterOffset(int index, int radius, int viewport_size)
{
    if (viewport_size <= 0 || radius <= 0)
        return 0.0f;
    const float pixel = 4.0f / static_cast<float>(viewport_size);
    const float step = 0.9f / static_cast<float>(radius);
    return pixel * step * static_cast<float>(index);
}
