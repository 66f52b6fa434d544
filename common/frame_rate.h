// The frame-rate readout of the benchmark programs. A measuring period is a fixed number of
// consecutive drawn frames: it starts before the scene of its first frame and ends after the
// scene of its last one, before that frame's text and buffer swap. Every drawn frame counts,
// whatever made it drawn (idle, menu, reshape, drag), and nothing restarts a running period.
// The text shows "FPS:" alone until the first period ends, then the rate of the last complete
// period, "FPS: %i", the integer part of frames · 1000 / elapsed milliseconds.
//
// Elapsed time is wall-clock time from a monotonic clock. The C library's clock() would count
// processor time, which on Linux includes the software renderer's own drawing threads, so it
// would neither match the time a learner waits nor stay steady from run to run.
#pragma once

#include <cstdint>

// Milliseconds, 64 bits wide on every system: a monotonic clock counts from boot, and
// 32 bits of milliseconds (a long on Windows) run out after 24.8 days.
using Milliseconds = std::int64_t;

struct FrameRateMeter {
    int period;              // frames a measuring period
    int frames;              // frames counted in the current period
    Milliseconds start_time; // at the first frame of the current period
    char text[24];   // the readout
};
// A program starts its meter as {PERIOD, 0, 0, "FPS:"}: the first period starts with the
// first frame drawn.

// Milliseconds of the monotonic clock, from an arbitrary start.
Milliseconds MonotonicMilliseconds();

// A clock the meter reads, in milliseconds: MonotonicMilliseconds in the programs.
using MillisecondClock = Milliseconds (*)();

// The rate over a period: frames · 1000 / elapsed, truncated toward zero. A period that took
// less than a millisecond is reckoned as one millisecond long.
int FramesPerSecond(int frames, Milliseconds elapsed);

// Before the scene: counts the frame and, at the first frame of a period, reads the clock.
void BeginMeasuredFrame(FrameRateMeter &meter, MillisecondClock clock);

// After the scene, before the text: at the last frame of a period, reads the clock, formats
// the rate into the text and starts counting the next period. Returns whether a period ended.
// The clock is read only at a period's ends, so the frames between do nothing but count.
bool EndMeasuredFrame(FrameRateMeter &meter, MillisecondClock clock);

// Shows "FPS:" alone again; the running period goes on.
void ClearFrameRateText(FrameRateMeter &meter);
