#include "geometry/random_vertices.h"

#include <cstdlib>

namespace {

// glibc's rand() returns 0..RAND_MAX with RAND_MAX = 2^31 - 1, not 0..32767. Since RAND_MAX + 1
// is a power-of-two multiple of 32768, every value of the top 15 bits stands for the same
// number of rand() values, so rand() >> 16 is exactly as uniform in 0..32767 as rand() is over
// its own range (a remainder, rand() % 32768, would be too, but it keeps the low bits, which
// are the weaker ones of an additive generator). A C library whose RAND_MAX is 32767 gets a
// shift of 0.
constexpr long long RAND_RANGE = RAND_MAX + 1LL;
constexpr long long NUMBER_RANGE = RANDOM_NUMBER_MAX + 1LL;
static_assert(RAND_RANGE % NUMBER_RANGE == 0 &&
                  ((RAND_RANGE / NUMBER_RANGE) & (RAND_RANGE / NUMBER_RANGE - 1)) == 0,
              "RAND_MAX + 1 must be a power-of-two multiple of 32768");

constexpr int ShiftToNumberRange()
{
    int shift = 0;
    for (long long range = RAND_RANGE; range > NUMBER_RANGE; range >>= 1)
        ++shift;
    return shift;
}

constexpr int RAND_SHIFT = ShiftToNumberRange();

} // namespace

int RandomNumber()
{
    return std::rand() >> RAND_SHIFT;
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
