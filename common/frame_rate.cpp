#include "common/frame_rate.h"

#include <cstdio>
#include <ctime>

long MonotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int FramesPerSecond(int frames, long elapsed_milliseconds)
{
    if (elapsed_milliseconds < 1)
        elapsed_milliseconds = 1;
    return static_cast<int>(frames * 1000L / elapsed_milliseconds);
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
