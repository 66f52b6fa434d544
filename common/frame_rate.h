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

struct FrameRateMeter {
    int period;      // frames a measuring period
    int frames;      // frames counted in the current period
    long start_time; // milliseconds at the first frame of the current period
    char text[24];   // the readout
};
// A program starts its meter as {PERIOD, 0, 0, "FPS:"}: the first period starts with the
// first frame drawn.

// Milliseconds of the monotonic clock, from an arbitrary start.
long MonotonicMilliseconds();

// The rate over a period: frames · 1000 / elapsed, truncated toward zero. A period that took
// less than a millisecond is reckoned as one millisecond long.
int FramesPerSecond(int frames, long elapsed_milliseconds);

// Before the scene: counts the frame and, at the first frame of a period, notes the time.
void BeginMeasuredFrame(FrameRateMeter &meter, long now);

// After the scene, before the text: at the last frame of a period, formats the rate into the
// text and starts counting the next period. Returns whether a period ended.
bool EndMeasuredFrame(FrameRateMeter &meter, long now);

// Shows "FPS:" alone again; the running period goes on.
void ClearFrameRateText(FrameRateMeter &meter);
