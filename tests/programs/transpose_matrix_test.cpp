/*
 * Runs the transpose_matrix program under scripted sessions and checks what it drew and printed.
 * One test checks the window, display mode, callbacks and one-entry menu. Two tests measure the
 * red square with RedBox: a 250-pixel square at start, growing with "+" and shrinking with "-"
 * without reaching zero. A table of start-up cases checks which OpenGL versions, extensions and
 * missing entry points let the program run and which end it with a message.
 */
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using session::Frame;
using session::Repeat;
using session::Result;
using session::RunProgram;

// The extent of the red pixels.
test_helpers::Extent RedBox(const Frame &frame)
{
    // Bounds and count of the pure red pixels, the square being measured.
    return test_helpers::PixelsOf(frame, {255, 0, 0});
}

TEST(TransposeMatrix, WindowAndMenu)
{
    const Result run = RunProgram("transpose_matrix", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"ARB_transpose_matrix"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    // Display mode 2 is double buffering alone: the fog test's "0u | 2u | 16u" adds depth to it.
    EXPECT_EQ(run.display_mode, 2u);
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard"}));
    ASSERT_EQ(run.RightMenu().size(), 1u);
    EXPECT_EQ(run.RightMenu()[0].label, "Wyjscie");
    EXPECT_EQ(run.RightMenu()[0].value, 0);
}

TEST(TransposeMatrix, SquareCoversTheMiddleHalfAndGrowsWithPlus)
{
    const Result run = RunProgram("transpose_matrix", Repeat("key +", 10) + "key x");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // FrameBefore(0) is the frame drawn before the first press: the middle half of 500 pixels
    // spans 125 to 125 + 250 - 1 = 374.
    const test_helpers::Extent start = RedBox(run.FrameBefore(0));
    EXPECT_EQ(start.left, 125);
    EXPECT_EQ(start.right, 374);
    EXPECT_EQ(start.bottom, 125);
    EXPECT_EQ(start.top, 374);
    EXPECT_EQ(start.count, 250 * 250);
    // Scale 1.1: half a side of 0.275, 137.5 pixels from the centre.
    const test_helpers::Extent grown = RedBox(run.LastFrame());
    EXPECT_NEAR(grown.left, 113, 1);
    EXPECT_NEAR(grown.right, 386, 1);
    // A count equal to the bounding box's area shows the square is solid, with no gaps.
    EXPECT_EQ(grown.count, (grown.right - grown.left + 1) * (grown.top - grown.bottom + 1));
    EXPECT_EQ(run.LastFrame().gl_error, 0u);
}

TEST(TransposeMatrix, MinusShrinksTheSquareButNeverToZero)
{
    // The 99th press leaves a scale just above the step (a square under three pixels wide),
    // the 100th a tiny positive one; after that nothing changes.
    const Result run = RunProgram("transpose_matrix",
                                  Repeat("key -", 99) + "key -\n" + Repeat("key -", 30) + "key +");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // After 99 presses: at most 9 pixels, a square no wider than three.
    const test_helpers::Extent tiny = RedBox(run.FrameBefore(99));
    EXPECT_GE(tiny.count, 1);
    EXPECT_LE(tiny.count, 9);
    // From the 100th press on, the square is too small to cover any pixel.
    EXPECT_EQ(RedBox(run.FrameBefore(100)).count, 0);
    EXPECT_EQ(RedBox(run.FrameBefore(130)).count, 0);
    // Still positive: one "+" brings back a square of about 0.01 + 0.00000066, not 0.01 less
    // than a negative or zero value would give.
    const test_helpers::Extent back = RedBox(run.LastFrame());
    EXPECT_GE(back.count, 1);
    EXPECT_LE(back.count, 9);
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u);
}

TEST(TransposeMatrix, StartUpCheck)
{
    const char *missing = "Brak rozszerzenia ARB_transpose_matrix!\n";
    const char *bad_version = "B\305\202\304\231dny format wersji OpenGL\n";
    // Each case has a name, the setup steps and the expected output; nullptr means the program
    // starts and draws. "null_proc" makes the loader return no address for that function.
    const std::vector<session::StartUpCase> cases = {
        {"1.5 with a vendor's text takes the core path",
         "gl_version 1.5.0 vendor text\nnull_proc glLoadTransposeMatrixfARB", nullptr},
        {"1.3 without the extension takes the core path",
         "gl_version 1.3\nremove_extension GL_ARB_transpose_matrix\n"
         "null_proc glMultTransposeMatrixfARB",
         nullptr},
        {"1.2 with the extension takes the ARB path",
         "gl_version 1.2\nnull_proc glLoadTransposeMatrixf\nnull_proc glMultTransposeMatrixf",
         nullptr},
        {"1.2 without the extension",
         "gl_version 1.2.1 Vendor\n"
         "remove_extension GL_ARB_transpose_matrix",
         missing},
        {"no address for a promised core function", "null_proc glMultTransposeMatrixf", missing},
        {"no address for a promised extension function",
         "gl_version 1.2\nnull_proc glLoadTransposeMatrixfARB", missing},
        {"a version that does not start with digits", "gl_version Mesa 4.5", bad_version},
    };
    // Each case that runs must show the full 250 x 250 starting square.
    session::ExpectStartUp("transpose_matrix", cases, [](const Result &run) {
        EXPECT_EQ(RedBox(run.LastFrame()).count, 250 * 250);
    });
}

} // namespace
