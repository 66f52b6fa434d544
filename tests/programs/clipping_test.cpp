#include "object_sets.h"
#include "test_helpers.h"
#include "session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::RunProgram;
using test_helpers::Extent;
using test_helpers::NotWhitePixels;
using test_helpers::PixelsOf;
using test_helpers::Repeat;

const session::Rgb BLUE = {0, 0, 255};
const session::Rgb RED = {255, 0, 0};

// Pixels per scene unit at the object's depth, 60, in the 500-pixel window: the frustum is 20
// units across at 50, so 24 at 60.
const double UNIT = 500.0 / 24.0;

// Every pixel within `margin` of the window's edges is white.
bool MarginWhite(const Frame &frame, int margin)
{
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool inside =
                x >= margin && x < frame.width - margin && y >= margin && y < frame.height - margin;
            if (!inside && !session::Near(frame.Pixel(x, y), {255, 255, 255}, 0))
                return false;
        }
    }
    return true;
}

TEST(Clipping, WindowAndMenus)
{
    const Result run = RunProgram("clipping", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Okrawanie i obcinanie"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE, no depth buffer
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion"}));
    object_sets::ExpectWireProgramMenus(run);
}

TEST(Clipping, EachObjectEntryDrawsItsWireObjectInTwoPasses)
{
    // Once in blue and once in red.
    object_sets::ExpectEachObjectDrawn("clipping", object_sets::WIRE, 12, [](const char *call) {
        return std::vector<std::string>{call, call};
    });
}

// The sphere's halves: blue where x >= 0 in the object's coordinates, red where x <= 0.
void ExpectHalves(const Frame &frame, bool blue_on_the_right)
{
    const Extent blue = PixelsOf(frame, BLUE);
    const Extent red = PixelsOf(frame, RED);
    EXPECT_EQ(NotWhitePixels(frame).count, blue.count + red.count);
    const Extent &right = blue_on_the_right ? blue : red;
    const Extent &left = blue_on_the_right ? red : blue;
    EXPECT_GT(left.count, 100);
    EXPECT_GT(right.count, 100);
    EXPECT_NEAR(left.left, 250 - UNIT, 1.5);
    EXPECT_NEAR(left.right, 249, 1);
    EXPECT_NEAR(right.left, 250, 1);
    EXPECT_NEAR(right.right, 250 + UNIT, 1.5);
    for (const Extent *half : {&blue, &red}) {
        EXPECT_NEAR(half->bottom, 250 - UNIT, 1.5);
        EXPECT_NEAR(half->top, 250 + UNIT, 1.5);
    }
}

TEST(Clipping, BlueRightHalfAndRedLeftHalfThatTurnWithTheObject)
{
    // Half a turn about Y brings the blue half to the left.
    const Result run = RunProgram("clipping", "pump\ncapture off\n" + Repeat("special RIGHT", 179) +
                                                  "capture on\nspecial RIGHT");
    ASSERT_TRUE(run.script_done) << run.ToString();
    {
        SCOPED_TRACE("at start");
        ExpectHalves(run.FrameBefore(0), true);
    }
    {
        SCOPED_TRACE("turned by 180 degrees");
        ExpectHalves(run.LastFrame(), false);
    }
    EXPECT_EQ(run.LastFrame().gl_error, 0u);
}

// Both passes of the object move with the pointer, by 22 units across the window whatever
// the scale.
TEST(Clipping, DraggingMovesTheObject22UnitsAtEveryScale)
{
    test_helpers::ExpectDragFollowsThePointerAtEveryScale(
        "clipping", 500, 1.0, [](session::Rgb c) { return !test_helpers::IsWhite(c); });
}

TEST(Clipping, NothingIsDrawnWithin50PixelsOfTheEdges)
{
    struct Case {
        const char *name;
        const char *script;
        int width, height;
        int left, right, bottom, top; // where the cut object ends; -1: not at that edge
    };
    const Case cases[] = {
        // 8.8 units right and up puts the sphere's centre 183 pixels from the middle, its edge
        // 21 pixels further, beyond the box.
        {"towards the upper right corner", "drag 250 250 450 50 4", 500, 500, -1, 449, -1, 449},
        // In the 1:1 mode the volume of a 700 x 500 window is 700 pixels for 33.6 units at the
        // object's depth: 14.4 units left and 8.8 down.
        {"towards the lower left, 1:1 in a wide window",
         "resize 700 500\nmenu Aspekt obrazu > Aspekt obrazu 1:1\ndrag 600 150 142 350 4", 700, 500,
         50, -1, 50, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("clipping", c.script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &frame = run.LastFrame();
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        EXPECT_TRUE(MarginWhite(frame, 50));
        const Extent drawn = NotWhitePixels(frame);
        EXPECT_GT(drawn.count, 100);
        if (c.left >= 0) {
            EXPECT_EQ(drawn.left, c.left);
        }
        if (c.right >= 0) {
            EXPECT_EQ(drawn.right, c.right);
        }
        if (c.bottom >= 0) {
            EXPECT_EQ(drawn.bottom, c.bottom);
        }
        if (c.top >= 0) {
            EXPECT_EQ(drawn.top, c.top);
        }
        EXPECT_EQ(frame.gl_error, 0u);
    }
}

TEST(Clipping, WindowSmallerThanTheMarginsDrawsNothingAndRecovers)
{
    const Result run = RunProgram("clipping", "resize 80 60\n"
                                              "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                              "reshape 0 60\n"
                                              "resize 600 600\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &small = run.FrameBefore(1);
    ASSERT_EQ(small.width, 80);
    ASSERT_EQ(small.height, 60);
    EXPECT_EQ(NotWhitePixels(small).count, 0);
    // Grown again: the sphere in the middle, and the newly uncovered margin white.
    const Frame &grown = run.LastFrame();
    ASSERT_EQ(grown.width, 600);
    EXPECT_TRUE(MarginWhite(grown, 50));
    const Extent drawn = NotWhitePixels(grown);
    EXPECT_NEAR(drawn.CentreX(), 300, 1);
    EXPECT_NEAR(drawn.CentreY(), 300, 1);
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
}

TEST(Clipping, ExitEntryEndsWithStatusZero)
{
    const Result run = RunProgram("clipping", "menu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{11});
}

// After a quarter turn about X a quarter turn about Y turns the picture in the window, the
// red and the blue half with it.
TEST(Clipping, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "clipping", Repeat("special DOWN", 90), Repeat("special RIGHT", 90),
        [](session::Rgb c) { return !test_helpers::IsWhite(c); }, 0);
}

} // namespace
