#include "common/frame_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A clock that reads the time the test set last: At(t) sets it and hands the clock over.
Milliseconds fake_now = 0;
Milliseconds FakeClock()
{
    return fake_now;
}
MillisecondClock At(Milliseconds now)
{
    fake_now = now;
    return FakeClock;
}

TEST(FramesPerSecond, IsTheTruncatedRateAndSurvivesAZeroPeriod)
{
    EXPECT_EQ(FramesPerSecond(500, 1000), 500);
    EXPECT_EQ(FramesPerSecond(500, 3000), 166);    // 166.67, truncated
    EXPECT_EQ(FramesPerSecond(250, 249), 1004);    // 1004.01
    EXPECT_EQ(FramesPerSecond(250, 250001), 0);    // under one frame a second
    EXPECT_EQ(FramesPerSecond(500, 1), 500000);
    // A period shorter than the clock's tick reads as one millisecond, not a division by 0.
    EXPECT_EQ(FramesPerSecond(500, 0), 500000);
    EXPECT_EQ(FramesPerSecond(250, 0), 250000);
}

// Draws frames at the given times (one time for the start of the scene, one for its end) and
// returns the text after each frame.
std::vector<std::string> DrawFrames(FrameRateMeter &meter, const std::vector<Milliseconds> &times)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i + 1 < times.size(); i += 2) {
        BeginMeasuredFrame(meter, At(times[i]));
        EndMeasuredFrame(meter, At(times[i + 1]));
        texts.push_back(meter.text);
    }
    return texts;
}

TEST(FrameRateMeter, TimesThePeriodFromTheFirstSceneToTheLastScene)
{
    FrameRateMeter meter = {3, 0, 0, "FPS:"};
    // Period 1: starts at 1000 (begin of frame 1), ends at 1300 (end of frame 3's scene); the
    // times of frames 2 and 3's begins and frame 1's and 2's ends do not matter.
    // Period 2: starts at 5000, ends at 5010.
    const std::vector<Milliseconds> times = {1000, 1090, 1100, 1190, 1200, 1300,
                                     5000, 5001, 5002, 5003, 5004, 5010};
    EXPECT_EQ(DrawFrames(meter, times),
              (std::vector<std::string>{"FPS:", "FPS:", "FPS: 10", "FPS: 10", "FPS: 10",
                                        "FPS: 300"}));
    EXPECT_EQ(meter.frames, 0);
}

TEST(FrameRateMeter, EndsAPeriodOnlyAtItsLastFrame)
{
    FrameRateMeter meter = {2, 0, 0, "FPS:"};
    BeginMeasuredFrame(meter, At(0));
    EXPECT_FALSE(EndMeasuredFrame(meter, At(10)));
    BeginMeasuredFrame(meter, At(20));
    EXPECT_TRUE(EndMeasuredFrame(meter, At(40)));
    EXPECT_STREQ(meter.text, "FPS: 50");
    // A period of frames drawn in under a millisecond.
    BeginMeasuredFrame(meter, At(100));
    EndMeasuredFrame(meter, At(100));
    BeginMeasuredFrame(meter, At(100));
    EXPECT_TRUE(EndMeasuredFrame(meter, At(100)));
    EXPECT_STREQ(meter.text, "FPS: 2000");
}

TEST(FrameRateMeter, MeasuresAfterWeeksOfUptime)
{
    // A monotonic clock counts from boot: past 2^31 ms (24.8 days) and 2^32 ms (49.7 days) a
    // period must still measure its own length.
    FrameRateMeter meter = {2, 0, 0, "FPS:"};
    EXPECT_EQ(DrawFrames(meter, {2147483000, 2147483001, 2147483100, 2147484000}),
              (std::vector<std::string>{"FPS:", "FPS: 2"}));
    EXPECT_EQ(DrawFrames(meter, {5000000000, 5000000001, 5000000002, 5000000004}),
              (std::vector<std::string>{"FPS: 2", "FPS: 500"}));
}

TEST(FrameRateMeter, ClearingTheTextMidPeriodKeepsThePeriodRunning)
{
    FrameRateMeter meter = {4, 0, 0, "FPS:"};
    DrawFrames(meter, {0, 1, 2, 3, 4, 5, 6, 8}); // first period: 4 frames in 8 ms
    ASSERT_STREQ(meter.text, "FPS: 500");
    DrawFrames(meter, {100, 110, 120, 130});     // two frames of the next period
    ClearFrameRateText(meter);            // a mode change
    EXPECT_STREQ(meter.text, "FPS:");
    EXPECT_EQ(meter.frames, 2);
    // The period still counts from 100 and ends after two more frames.
    EXPECT_EQ(DrawFrames(meter, {140, 150, 160, 500}), (std::vector<std::string>{"FPS:", "FPS: 10"}));
}

TEST(MonotonicMilliseconds, NeverGoesBack)
{
    Milliseconds previous = MonotonicMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const Milliseconds now = MonotonicMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
