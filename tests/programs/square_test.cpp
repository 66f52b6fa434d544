/*
 * Runs the "square" program through session::RunProgram and checks its window, title, callbacks
 * and one-entry menu, then its pixels. WrongPixels scans a whole frame against one fixed layout: a
 * 200-pixel red square at [200, 400) on both axes, white elsewhere. The same layout is expected
 * both at 400 x 400 and after a resize to 600 x 600.
 */
#include "session.h"

#include <gtest/gtest.h>

namespace {

using session::Rgb;

// Compared with tolerance 0, so any shading or blending at the square's edges counts as wrong.
const Rgb RED = {255, 0, 0};
const Rgb WHITE = {255, 255, 255};

// Counts the pixels that differ from red inside [200, 400) x [200, 400) and from white
// elsewhere.
int WrongPixels(const session::Frame &frame)
{
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Bounds are half-open: (200, 200) must be red, while (400, 300) and (199, 300) must
            // be white.
            const bool inside = x >= 200 && x < 400 && y >= 200 && y < 400;
            if (!session::Near(frame.Pixel(x, y), inside ? RED : WHITE, 0))
                ++wrong;
        }
    }
    return wrong;
}

TEST(Square, OpensItsWindowWithTheBareSkeleton)
{
    const session::Result run = session::RunProgram("square", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.display_mode, 0u | 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.window_width, 400);
    EXPECT_EQ(run.window_height, 400);
    EXPECT_EQ(run.titles, std::vector<std::string>{"Kwadrat 1"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Kwadrat 1");
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape"}));
    ASSERT_EQ(run.RightMenu().size(), 1u);
    EXPECT_EQ(run.RightMenu()[0].label, "Wyjscie");
    EXPECT_EQ(run.RightMenu()[0].value, 0);
    EXPECT_FALSE(run.RightMenu()[0].submenu);
}

TEST(Square, FillsTheUpperRightQuarterInRed)
{
    const session::Result run = session::RunProgram("square", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const session::Frame &frame = run.LastFrame();
    ASSERT_EQ(frame.width, 400);
    ASSERT_EQ(frame.height, 400);
    EXPECT_EQ(WrongPixels(frame), 0);
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(Square, KeepsItsPixelsWhenTheWindowGrows)
{
    // WrongPixels walks the full 600 x 600 frame, so the new band beyond 400 must be white too.
    const session::Result run = session::RunProgram("square", "resize 600 600");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const session::Frame &frame = run.LastFrame();
    ASSERT_EQ(frame.width, 600);
    ASSERT_EQ(frame.height, 600);
    // The viewport still covers only the first 400 x 400 pixels; the rest is only cleared.
    EXPECT_EQ(WrongPixels(frame), 0);
}

TEST(Square, ExitEntryEndsTheProgram)
{
    // The key after the exit entry is never reached, which is why script_done is expected to stay
    // false.
    const session::Result run = session::RunProgram("square", "menu Wyjscie\nkey a");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{0});
    EXPECT_EQ(run.out, "");
}

} // namespace
