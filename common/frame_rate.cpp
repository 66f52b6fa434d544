/*
 * Counts frames into fixed periods. BeginMeasuredFrame reads the clock at a period's first frame,
 * and EndMeasuredFrame, at its last, computes the rate and zeroes the count, so the next Begin
 * starts a new period.
 */
#include "common/frame_rate.h"

#include <chrono>
#include <cstdio>

Milliseconds MonotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int FramesPerSecond(int frames, Milliseconds elapsed)
{
    if (elapsed < 1)
        elapsed = 1;
    // For example, 60 frames in 1500 ms give 60000 / 1500 = 40.
    return static_cast<int>(frames * Milliseconds{1000} / elapsed);
}

void BeginMeasuredFrame(FrameRateMeter &meter, MillisecondClock clock)
{
    meter.frames = meter.frames + 1;
    if (meter.frames == 1)
        meter.start_time = clock();
}

bool EndMeasuredFrame(FrameRateMeter &meter, MillisecondClock clock)
{
    if (meter.frames < meter.period)
        return false;
    meter.frames = 0;
    snprintf(meter.text, sizeof meter.text, "FPS: %i",
             FramesPerSecond(meter.period, clock() - meter.start_time));
    return true;
}

void ClearFrameRateText(FrameRateMeter &meter)
{
    snprintf(meter.text, sizeof meter.text, "FPS:");
}
