// The clock of the benchmark and the scripted session: milliseconds of the monotonic clock,
// which every process on the machine shares, so that a time read in the test process and a
// buffer swap stamped inside a program can be compared.
#pragma once

#include <ctime>

namespace session {

inline double MonotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

} // namespace session
