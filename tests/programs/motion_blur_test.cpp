// motion_blur: the trails checked through their accumulation steps, with the animation held
// still by drawing frames from keys between timer ticks. The accumulation buffer works in
// linear light over an sRGB-encoded colour buffer (srgb.h), so the fade is checked against
// the sRGB curve.
#include "session.h"
#include "srgb.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Repeat;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;
using test_helpers::FrameOf;
using test_helpers::IsWhite;
using test_helpers::LargestDifference;

TEST(MotionBlur, WindowMenuCallbacksAndTimer)
{
    const Result run = RunProgram("motion_blur", "timer 3");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Rozmycie w ruchu"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 4u | 16u); // RGB, DOUBLE, ACCUM, DEPTH
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "keyboard"}));
    // Armed at start-up, re-armed by every tick, each time for 20 ms; each tick draws a frame.
    EXPECT_EQ(run.timers, (std::vector<unsigned>{20, 20, 20, 20}));
    EXPECT_EQ(run.frames.size() - run.steps.at(0).first_frame, 3u);

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[0].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 3, 4);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 5);
    EXPECT_FALSE(menu[1].submenu);
    for (const Frame &frame : run.frames)
        EXPECT_TRUE(frame.text.empty());
}

// Key 1's trail from a cleared history, the torus held in one pose: after n frames a pixel
// holds 0.9^n of white and 1 - 0.9^n of the torus's colour there, in linear light.
TEST(MotionBlur, TorusFadesInFromWhite)
{
    const Result run =
        RunProgram("motion_blur", "key 1\n" + Repeat("key x", 9) + "\n" + Repeat("key x", 190));
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &first = FrameOf(run, 0);
    const Frame &tenth = FrameOf(run, 9);
    const Frame &settled = run.LastFrame(); // 0.9^200: the torus's own colours

    int torus = 0, pure_blue = 0, off = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const Rgb c = settled.Pixel(x, y);
            if (IsWhite(c))
                continue;
            ++torus;
            const int own[3] = {c.r, c.g, c.b};
            const Rgb f1 = first.Pixel(x, y), f10 = tenth.Pixel(x, y);
            const int shown1[3] = {f1.r, f1.g, f1.b}, shown10[3] = {f10.r, f10.g, f10.b};
            for (int i = 0; i < 3; ++i) {
                const double colour = srgb::Decode(own[i]);
                const double weight10 = 1 - std::pow(0.9, 10);
                if (std::abs(shown1[i] - srgb::Encode(0.9 + 0.1 * colour)) > 1 ||
                    std::abs(shown10[i] - srgb::Encode(1 - weight10 + weight10 * colour)) > 2)
                    ++off;
            }
            if (c.r == 0 && c.g == 0 && c.b > 0) {
                // No red: the red channel shows the weight of the torus alone.
                ++pure_blue;
                EXPECT_NEAR(1 - srgb::Decode(f1.r), 0.1, 0.005);
                EXPECT_NEAR(1 - srgb::Decode(f10.r), 0.651, 0.005);
            }
        }
    }
    EXPECT_GT(torus, 30000);
    EXPECT_GT(pure_blue, 100);
    EXPECT_EQ(off, 0);
}

// Key 2's trail starts from a white picture too, without leaving the accumulation buffer's
// range: its first frame is the first frame of key 1's trail, on a white background.
TEST(MotionBlur, TrailThroughTheColourBufferStartsWhite)
{
    const Result run = RunProgram("motion_blur", "key 1\nkey 2\n" + Repeat("key x", 9) +
                                                     "\nkey 1\n" + Repeat("key x", 9));
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &first = FrameOf(run, 1);
    EXPECT_EQ(LargestDifference(first, FrameOf(run, 0)), 0);
    const int white = test_helpers::FindPixels(first, IsWhite).count;
    EXPECT_GT(white, 150000);
    EXPECT_LT(white, 500 * 500 - 30000); // and the torus has appeared
    // Ten frames on, the trail that passes through the 8-bit colour buffer is still close to
    // the one kept in the accumulation buffer.
    const Frame &tenth_through_colour = FrameOf(run, 10);
    const Frame &tenth_kept = FrameOf(run, 20);
    EXPECT_GT(LargestDifference(tenth_through_colour, first), 50);
    EXPECT_LE(LargestDifference(tenth_through_colour, tenth_kept), 3);
}

// Keys 1 and 2 keep a history, so that frames of one pose darken from one to the next; key 3
// rebuilds its trail every frame, so that they repeat. Choosing a method clears the history.
TEST(MotionBlur, HistoryKeptByTheFirstTwoMethodsAndClearedByTheKeys)
{
    const Result run = RunProgram("motion_blur", "key 1\nkey x\nkey 1\nkey 2\nkey x\nkey 2\n"
                                                 "key 3\nkey x\nkey 3\ntimer 1\nkey x\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (size_t step : {0, 3, 6}) {
        SCOPED_TRACE("method of step " + std::to_string(step));
        const Frame &cleared = FrameOf(run, step);
        const Frame &next = FrameOf(run, step + 1);
        const Frame &again = FrameOf(run, step + 2);
        EXPECT_EQ(LargestDifference(cleared, again), 0);
        if (step < 6)
            EXPECT_GT(LargestDifference(cleared, next), 10);
        else
            EXPECT_EQ(LargestDifference(cleared, next), 0);
        EXPECT_TRUE(IsWhite(cleared.Pixel(0, 0)));
        EXPECT_TRUE(IsWhite(cleared.Pixel(499, 499)));
    }
    // The timer moves the torus on; key 3's trail then follows the new pose.
    EXPECT_GT(LargestDifference(FrameOf(run, 9), FrameOf(run, 8)), 10);
    EXPECT_EQ(LargestDifference(FrameOf(run, 9), FrameOf(run, 10)), 0);
}

// Key 3: the present pose at half weight and fifteen trailing poses at 1/30 each. Each pose is
// drawn without antialiasing, so a pixel is covered by the present pose or not, and by some
// number of the trailing ones; the torus has no red, so the red channel shows how much of
// white is left.
TEST(MotionBlur, RedrawnTrailWeighsThePresentPoseByHalf)
{
    const Result run = RunProgram("motion_blur", "key 3");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = FrameOf(run, 0);
    std::vector<int> levels;
    for (int present = 0; present <= 1; ++present) {
        for (int trailing = 0; trailing <= 15; ++trailing)
            levels.push_back(srgb::Encode(1 - 0.5 * present - trailing / 30.0));
    }
    int off = 0, present_only = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const int red = frame.Pixel(x, y).r;
            bool on_level = false;
            for (int level : levels)
                on_level = on_level || std::abs(red - level) <= 1;
            off += on_level ? 0 : 1;
            present_only += red == srgb::Encode(0.5) ? 1 : 0;
        }
    }
    EXPECT_EQ(off, 0);
    EXPECT_GT(present_only, 100); // the leading edge, which no trailing pose covers
    EXPECT_GT(test_helpers::FindPixels(frame, IsWhite).count, 150000);
}

// Key 3's trail lies behind the torus: the trailing poses turn it back against the
// animation, so what only the trail covers lies where the torus was in the 15 ticks before,
// and little of it where the torus is still to go in the 15 ticks after. The present pose, at
// half weight, is what a frame covers at least half: the frames of the ticks round it show
// where the torus was and will be.
TEST(MotionBlur, RedrawnTrailLiesBehindTheMotion)
{
    const Result run = RunProgram("motion_blur", "key 3\ntimer 30");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const size_t first = run.steps.at(0).first_frame;
    ASSERT_EQ(run.frames.size(), first + 31);
    const int half = srgb::Encode(0.5);
    const auto present = [&](size_t tick, int x, int y) {
        return run.frames[first + tick].Pixel(x, y).r <= half + 1;
    };
    const size_t now = 15;
    int trail = 0, behind = 0, ahead = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const int red = run.frames[first + now].Pixel(x, y).r;
            if (red <= half + 1 || red == 255)
                continue;
            ++trail;
            bool was = false, will_be = false;
            for (size_t tick = 0; tick < now; ++tick)
                was = was || present(tick, x, y);
            for (size_t tick = now + 1; tick <= 2 * now; ++tick)
                will_be = will_be || present(tick, x, y);
            behind += was && !will_be;
            ahead += will_be && !was;
        }
    }
    // The steps turn the torus in its own frame, about axes that lie a little off those of
    // the animation, so the trail strays a little: about 1 in 10 of the pixels on one side
    // only lies ahead. A step turned the wrong way about any one axis sends 1 in 5 or more.
    EXPECT_GT(trail, 5000);
    EXPECT_GT(behind, trail / 2);
    EXPECT_LT(6 * ahead, behind) << ahead << " trail pixels ahead, " << behind << " behind, of "
                                 << trail;
}

// A reshape and an aspect choice clear the history to white: the next frame carries a tenth
// of the torus, in both trails.
TEST(MotionBlur, ReshapeAndAspectChoiceClearTheHistory)
{
    const Result run = RunProgram("motion_blur", "timer 20\nresize 400 300\n"
                                                 "key 2\ntimer 20\n"
                                                 "menu Aspekt obrazu > Aspekt obrazu 1:1\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &trailed = run.FrameBefore(1);
    const Frame &resized = FrameOf(run, 1);
    const Frame &chosen = FrameOf(run, 4);
    ASSERT_EQ(resized.width, 400);
    const int lightest = srgb::Encode(0.9); // a tenth of a torus with no red
    for (const Frame *frame : {&resized, &chosen}) {
        const test_helpers::Extent dark =
            test_helpers::FindPixels(*frame, [lightest](Rgb c) { return c.r < lightest - 1; });
        EXPECT_EQ(dark.count, 0) << "frame " << frame->index;
        EXPECT_TRUE(IsWhite(frame->Pixel(0, 0)));
        EXPECT_GT(test_helpers::NotWhitePixels(*frame).count, 10000);
    }
    EXPECT_GT(test_helpers::FindPixels(trailed, [](Rgb c) { return c.r < 100; }).count, 10000);
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u);
}

TEST(MotionBlur, EndsWithAMessageWithoutAnAccumulationBuffer)
{
    test_helpers::ExpectAccumulationBufferRequired("motion_blur");
}

} // namespace
