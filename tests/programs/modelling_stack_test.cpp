#include "test_helpers.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
const int LAYERS = 6;

// Window pixels from the centre of the 400-pixel window for `units` at `depth` from the eye:
// the frustum is 20 units across at its near plane, 50 from the eye.
double Pixels(double units, double depth)
{
    return units * 50.0 / depth * 400.0 / 20.0;
}

// Half the width of layer `layer` (0 the base, 5 the apex): 6 cubes across at the base, one
// fewer a layer up.
double HalfWidth(int layer)
{
    return (LAYERS - layer) / 2.0;
}

// Whether a pixel of a line of pixels, at offset `at` from the window's centre, is black.
using Probe = bool (*)(const Frame &frame, int at);

bool OnRowAboveCentre(const Frame &frame, int at)
{
    return session::Near(frame.Pixel(200 + at, 203), BLACK, 0);
}

bool OnColumnRightOfCentre(const Frame &frame, int at)
{
    return session::Near(frame.Pixel(203, 200 + at), BLACK, 0);
}

TEST(ModellingStack, WindowAndMenu)
{
    const Result run = RunProgram("modelling_stack", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Stos modelowania"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Stos modelowania");
    EXPECT_EQ(run.window_width, 400);
    EXPECT_EQ(run.window_height, 400);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion"}));
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[0].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 0, 1);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 2);
    EXPECT_FALSE(menu[1].submenu);
}

// The cubes' centres, from where each cube's origin lay: layer L is a square of 6 - L cubes a
// side centred on the axis at height L, and the two 3 x 3 blocks of layer 1 both draw its
// middle cube.
TEST(ModellingStack, BuildsSixLayersOfCubes)
{
    const Result run = RunProgram("modelling_stack", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.shapes, std::vector<std::string>(92, "glutWireCube(1)"));

    using Centre = std::array<double, 3>;
    std::vector<Centre> expected = {{0, 0, 1}};
    for (int layer = 0; layer < LAYERS; ++layer) {
        const double first = 0.5 - HalfWidth(layer);
        for (int i = 0; i < LAYERS - layer; ++i) {
            for (int j = 0; j < LAYERS - layer; ++j)
                expected.push_back({first + i, first + j, static_cast<double>(layer)});
        }
    }
    // Undo the view's move into the middle of the depth range.
    std::vector<Centre> centres;
    for (const session::Point &origin : frame.shape_origins)
        centres.push_back({origin.x, origin.y, origin.z + 60});
    std::sort(expected.begin(), expected.end());
    std::sort(centres.begin(), centres.end());
    ASSERT_EQ(centres.size(), expected.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(centres[i][axis], expected[i][axis], 1e-4) << "cube " << i;
    }
}

// Seen along its axis, every layer is a square grid of cube outlines centred on the window:
// a line of pixels just off the centre crosses each grid line of each layer twice, once for
// the cubes' front faces and once for their back faces, and nothing else.
TEST(ModellingStack, LayersAreNestedGridsAroundTheApex)
{
    const Result run = RunProgram("modelling_stack", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.gl_error, 0u);

    // The base's front faces, at depth 59.5, make the outline; the apex is in the middle.
    const Extent black = PixelsOf(frame, BLACK);
    EXPECT_EQ(NotWhitePixels(frame).count, black.count);
    EXPECT_NEAR(black.CentreX(), 200, 0.5);
    EXPECT_NEAR(black.CentreY(), 200, 0.5);
    EXPECT_NEAR(black.right - black.left + 1, 2 * Pixels(3, 59.5), 1.5);
    EXPECT_NEAR(black.top - black.bottom + 1, 2 * Pixels(3, 59.5), 1.5);

    // Grid lines of layer L lie every unit from -HalfWidth(L) to HalfWidth(L), its cubes'
    // faces at depths 60 - L -+ 0.5.
    std::vector<double> lines;
    for (int layer = 0; layer < LAYERS; ++layer) {
        for (double at = -HalfWidth(layer); at <= HalfWidth(layer); at += 1) {
            lines.push_back(Pixels(at, 59.5 - layer));
            lines.push_back(Pixels(at, 60.5 - layer));
        }
    }
    const Probe probes[] = {OnRowAboveCentre, OnColumnRightOfCentre};
    for (Probe probe : probes) {
        for (double line : lines) {
            const int at = static_cast<int>(std::floor(line));
            EXPECT_TRUE(probe(frame, at - 1) || probe(frame, at) || probe(frame, at + 1))
                << "no line near " << line;
        }
        for (int at = -80; at <= 80; ++at) {
            if (!probe(frame, at))
                continue;
            bool expected = false;
            for (double line : lines)
                expected = expected || std::fabs(at + 0.5 - line) <= 1.5;
            EXPECT_TRUE(expected) << "a line at " << at << " belongs to no layer";
        }
    }
}

// The drag unprojects both mouse positions onto the near plane, 50 units from the eye, and
// shifts the pyramid by the difference; the base's front faces lie further away (59.5 units,
// or 59 at scale 2), so they move by less than the mouse. At scale 2 the unprojection goes
// through the scaled matrix and finds half the distance, while the shift is applied unscaled.
TEST(ModellingStack, DragMovesTheBaseByTheNearPlaneDistance)
{
    struct Case {
        const char *name;
        std::string setup;
        double units_across, units_up, base_depth;
    };
    // A drag of 100 pixels rightwards and 60 upwards: 5 and 3 units on the near plane.
    const Case cases[] = {
        {"scale 1", "", 5, 3, 59.5},
        {"scale 2", Repeat("key +", 10), 2.5, 1.5, 59},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("modelling_stack", c.setup + "drag 200 200 300 140 4");
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Extent before = PixelsOf(run.FrameBefore(run.steps.size() - 1), BLACK);
        const Extent after = PixelsOf(run.LastFrame(), BLACK);
        EXPECT_NEAR(before.CentreX(), 200, 0.5);
        EXPECT_NEAR(before.CentreY(), 200, 0.5);
        EXPECT_NEAR(after.CentreX() - before.CentreX(), Pixels(c.units_across, c.base_depth), 1);
        EXPECT_NEAR(after.CentreY() - before.CentreY(), Pixels(c.units_up, c.base_depth), 1);
        EXPECT_NEAR(after.right - after.left, before.right - before.left, 1);
    }
}

// A drag while the viewport has no width unprojects nothing, and the pyramid stays in place.
TEST(ModellingStack, DragOverAnEmptyViewportLeavesThePyramid)
{
    const Result run = RunProgram("modelling_stack", "reshape 0 400\n"
                                                     "drag 200 200 300 140 4\n"
                                                     "reshape 400 400\n"
                                                     "drag 200 200 300 200 2");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Extent start = PixelsOf(run.FrameBefore(0), BLACK);
    const Extent back = PixelsOf(run.FrameBefore(3), BLACK);
    EXPECT_EQ(back.left, start.left);
    EXPECT_EQ(back.bottom, start.bottom);
    EXPECT_EQ(back.count, start.count);
    // Dragging still works afterwards.
    EXPECT_NEAR(PixelsOf(run.LastFrame(), BLACK).CentreX() - back.CentreX(), Pixels(5, 59.5), 1);
}

// Turned by 90 degrees about Y the pyramid shows its side: the apex points right and each
// layer, from the base on, stands lower than the one before. A column through the middle of a
// layer's nearest face meets that face's top and bottom edges and nothing of other layers.
TEST(ModellingStack, QuarterTurnShowsTheSteppedProfile)
{
    const Result run = RunProgram("modelling_stack", Repeat("special RIGHT", 90));
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    for (int layer = 0; layer < LAYERS; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        const double nearest = 60 - HalfWidth(layer);
        const int column = static_cast<int>(std::floor(200 + Pixels(layer, nearest)));
        int top = -1, bottom = frame.height;
        for (int y = 0; y < frame.height; ++y) {
            if (session::Near(frame.Pixel(column, y), BLACK, 0)) {
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        }
        EXPECT_NEAR(top + 0.5, 200 + Pixels(HalfWidth(layer), nearest), 1);
        EXPECT_NEAR(bottom + 0.5, 200 - Pixels(HalfWidth(layer), nearest), 1);
    }
    const Extent all = PixelsOf(frame, BLACK);
    EXPECT_NEAR(all.right + 0.5, 200 + Pixels(5.5, 59.5), 1);
    EXPECT_NEAR(all.left + 0.5, 200 - Pixels(0.5, 57), 1);
}

// After a quarter turn about X a quarter turn about Y turns the profile in the window.
TEST(ModellingStack, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "modelling_stack", Repeat("special DOWN", 90), Repeat("special RIGHT", 90),
        [](session::Rgb c) { return session::Near(c, BLACK, 0); });
}

TEST(ModellingStack, ExitEntryEndsWithStatusZero)
{
    const Result run = RunProgram("modelling_stack", "menu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{2});
}

} // namespace
