// Folding an angle into whole degrees from 0 to 359, for decisions that depend only on where
// a turn ends up, not on how many full turns led there.
#pragma once

#include <cmath>

// The angle cut to its whole degrees toward zero, then taken modulo 360 and moved into 0..359
// (50.9 gives 50, -270 gives 90, 725 gives 5). The cut and the remainder are taken in floating
// point, where they are exact, so an angle beyond the range of int folds like any other
// instead of being converted to one. An infinite or undefined angle gives 0.
inline int FoldDegrees(float angle)
{
    if (!std::isfinite(angle))
        return 0;
    double degrees = std::fmod(std::trunc(static_cast<double>(angle)), 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    return static_cast<int>(degrees);
}
