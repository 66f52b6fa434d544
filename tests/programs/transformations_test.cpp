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

const session::Rgb BLACK = {0, 0, 0};

// Pixels per scene unit at the object's depth, 60, in the 400-pixel-high window: the frustum is
// 20 units high at 50, so 24 at 60.
const double UNIT = 400.0 / 24.0;

TEST(Transformations, WindowAndMenus)
{
    const Result run = RunProgram("transformations", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Przeksztalcenia"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Przekszta\305\202cenia");
    EXPECT_EQ(run.window_width, 400);
    EXPECT_EQ(run.window_height, 400);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion"}));
    object_sets::ExpectWireProgramMenus(run);
}

TEST(Transformations, EachObjectEntryDrawsItsWireObject)
{
    object_sets::ExpectEachObjectDrawn(
        "transformations", object_sets::WIRE, 12,
        [](const char *call) { return std::vector<std::string>{call}; });
}

TEST(Transformations, SmallBlackSphereInTheMiddleAtStart)
{
    const Result run = RunProgram("transformations", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    const Extent black = PixelsOf(frame, BLACK);
    EXPECT_EQ(NotWhitePixels(frame).count, black.count); // black lines on white only
    EXPECT_NEAR(black.CentreX(), 200, 1);
    EXPECT_NEAR(black.CentreY(), 200, 1);
    EXPECT_NEAR(black.right - black.left + 1, 2 * UNIT, 2);
    EXPECT_NEAR(black.top - black.bottom + 1, 2 * UNIT, 2);
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(Transformations, DraggingMovesTheObject22UnitsAtEveryScale)
{
    test_helpers::ExpectDragFollowsThePointerAtEveryScale(
        "transformations", 400, 1.0, [](session::Rgb c) { return test_helpers::Is(c, BLACK); });

    // The whole width of a wide window in the 1:1 mode, where the object stays in view: the
    // volume there is 72 units wide at depth 60, so 22 units are 22/72 of the window.
    const Result wide = RunProgram("transformations", "resize 1200 400\n"
                                                      "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                                      "drag 0 200 1200 200 6");
    ASSERT_TRUE(wide.script_done) << wide.ToString();
    EXPECT_NEAR(PixelsOf(wide.FrameBefore(2), BLACK).CentreX(), 600, 1);
    EXPECT_NEAR(PixelsOf(wide.LastFrame(), BLACK).CentreX(), 600 + 1200 * 22.0 / 72, 1);
}

TEST(Transformations, ArrowsTurnAboutYFirstThenAboutX)
{
    // The cone's apex lies 2 units along its axis, Z. Up turns it -90 degrees about X, so the
    // apex points up; right then turns the object about its own Y first, so the apex points
    // right whatever the turn about X.
    const Result run = RunProgram(
        "transformations", "capture off\n"
                           "menu Obiekt > Stozek\n" +
                               Repeat("special UP", 89) + "capture on\nspecial UP\ncapture off\n" +
                               Repeat("special RIGHT", 89) + "capture on\nspecial RIGHT\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    std::vector<const Frame *> captured;
    for (const Frame &frame : run.frames) {
        if (!frame.pixels.empty())
            captured.push_back(&frame);
    }
    ASSERT_EQ(captured.size(), 2u);
    const Extent up = PixelsOf(*captured[0], BLACK);
    EXPECT_NEAR(up.bottom, 200, 1);
    EXPECT_NEAR(up.top, 200 + 2 * UNIT, 1.5);
    EXPECT_NEAR(up.CentreX(), 200, 1);
    const Extent right = PixelsOf(*captured[1], BLACK);
    EXPECT_NEAR(right.left, 200, 1);
    EXPECT_NEAR(right.right, 200 + 2 * UNIT, 1.5);
    EXPECT_NEAR(right.CentreY(), 200, 1);
}

TEST(Transformations, MinusStopsAfterNinePresses)
{
    const Result run = RunProgram("transformations", Repeat("key -", 12));
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &eight = run.FrameBefore(8);
    const Frame &nine = run.FrameBefore(9);
    // 0.2 and then about 0.09999993: the sphere halves, then stays as it is.
    EXPECT_NEAR(PixelsOf(eight, BLACK).right - PixelsOf(eight, BLACK).left + 1, 0.4 * UNIT, 1.5);
    const Extent smallest = PixelsOf(nine, BLACK);
    EXPECT_GT(smallest.count, 0);
    EXPECT_NEAR(smallest.right - smallest.left + 1, 0.2 * UNIT, 1.5);
    EXPECT_EQ(run.LastFrame().pixels, nine.pixels);
}

TEST(Transformations, ExitEntryEndsWithStatusZero)
{
    const Result run = RunProgram("transformations", "menu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{11});
}

} // namespace
