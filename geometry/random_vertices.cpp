#include "geometry/random_vertices.h"

#include <cstdlib>

namespace {

// glibc's rand() returns 0..RAND_MAX with RAND_MAX = 2^31 - 1, not 0..32767. Since RAND_MAX + 1
// is a whole multiple of 32768, dividing by that multiple gives every number in 0..32767 the
// same count of rand() values, so the result is exactly as uniform as rand() is over its own
// range. It keeps rand()'s top bits (for glibc the top 15, rand() >> 16); a remainder,
// rand() % 32768, would be uniform too but keeps the low bits, the weaker ones of an additive
// generator. A C library whose RAND_MAX is 32767 divides by 1.
constexpr long long RAND_RANGE = RAND_MAX + 1LL;
constexpr long long NUMBER_RANGE = RANDOM_NUMBER_MAX + 1LL;
static_assert(RAND_RANGE % NUMBER_RANGE == 0, "RAND_MAX + 1 must be a multiple of 32768");
constexpr int RAND_VALUES_PER_NUMBER = static_cast<int>(RAND_RANGE / NUMBER_RANGE);

} // namespace

int RandomNumber()
{
    return std::rand() / RAND_VALUES_PER_NUMBER;
}

float RandomCoordinate(int n)
{
    return static_cast<float>(n / static_cast<double>(RANDOM_NUMBER_MAX) * 4.0 - 2.0);
}

float RandomColourComponent(int n)
{
    return static_cast<float>(n / static_cast<double>(RANDOM_NUMBER_MAX));
}

void RandomVertex(float position[3], float colour[3])
{
    for (int axis = 0; axis < 3; ++axis)
        position[axis] = RandomCoordinate(RandomNumber());
    for (int channel = 0; channel < 3; ++channel)
        colour[channel] = RandomColourComponent(RandomNumber());
}
