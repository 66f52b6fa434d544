// indexed_vertex_arrays: the lit twenty-faced solid drawn from an interleaved normal and
// position array, a colour array and byte indices, with glDrawRangeElements where the start-up
// check finds it and glDrawElements otherwise.
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Repeat;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::Extent;
using test_helpers::NotWhitePixels;
using Lines = std::vector<std::string>;

const char *PROGRAM = "indexed_vertex_arrays";

TEST(IndexedVertexArrays, WindowMenusAndCallbacks)
{
    const Result run = RunProgram(PROGRAM, "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Indeksowe tablice wierzcholk\xF3w"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // RGB, DOUBLE, DEPTH
    EXPECT_EQ(run.callbacks,
              (Lines{"display", "reshape", "keyboard", "special", "mouse", "motion"}));
    EXPECT_EQ(run.out, "");
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[0].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 0, 1);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 2);
    EXPECT_FALSE(menu[1].submenu);
}

// A vertex's colour lit by light 0 from the front: the global ambient 0.2 plus the diffuse
// term nz of its unit normal, times the vertex colour, in 8 bits.
int Lit(double nz, int colour)
{
    return static_cast<int>(std::lround(255 * std::min(1.0, colour * (0.2 + std::max(nz, 0.0)))));
}

// Unturned at scale 2 the solid spans 250 +- 100 pixels across and 250 +- 125 up: vertex 0
// (red) at the top, vertex 3 (magenta) at the bottom, both with normals of nz = 0.529976;
// vertex 9 (cyan) and vertex 8 (blue) at the left and right, with nz = 0.848013.
TEST(IndexedVertexArrays, StartsAsTheLitSolidAtScaleTwo)
{
    const Result run = RunProgram(PROGRAM, "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.gl_error, 0u);
    const Extent solid = NotWhitePixels(frame);
    EXPECT_NEAR(solid.left, 148, 1);
    EXPECT_NEAR(solid.right, 351, 1);
    EXPECT_NEAR(solid.bottom, 125, 1);
    EXPECT_NEAR(solid.top, 374, 1);

    const double c = 0.529976, a = 0.848013;
    struct Probe {
        const char *vertex;
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"0, red, at the top", 250, 373, {Lit(c, 1), 0, 0}},
        {"3, magenta, at the bottom", 250, 127, {Lit(c, 1), 0, Lit(c, 1)}},
        {"9, cyan, at the left", 149, 250, {0, Lit(a, 1), Lit(a, 1)}},
        {"8, blue, at the right", 350, 250, {0, 0, Lit(a, 1)}},
    };
    for (const Probe &probe : probes) {
        const Rgb pixel = frame.Pixel(probe.x, probe.y);
        EXPECT_TRUE(session::Near(pixel, probe.expected, 8))
            << "vertex " << probe.vertex << ": (" << pixel.r << ", " << pixel.g << ", " << pixel.b
            << ")";
    }
}

// From 2, forty presses of "-" at 0.05 leave a scale just above zero: the solid shrinks to a
// point; the next press changes nothing, and "+" brings back the solid of scale 0.05.
TEST(IndexedVertexArrays, FortyMinusesReachTheSmallestScale)
{
    const Result run = RunProgram(PROGRAM, Repeat("key -", 41) + "key +");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), 42u);
    const Frame &after39 = run.FrameBefore(39);
    const Frame &after40 = run.FrameBefore(40);
    const Frame &after41 = run.FrameBefore(41);
    const Frame &plus = run.LastFrame();
    // At scale 0.05 the solid is about 5 pixels across.
    const Extent small = NotWhitePixels(after39);
    EXPECT_GE(small.count, 9);
    EXPECT_LE(small.right - small.left, 7);
    EXPECT_LE(NotWhitePixels(after40).count, 1);
    EXPECT_TRUE(after41.pixels == after40.pixels);
    EXPECT_EQ(NotWhitePixels(plus).count, small.count);
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u);
}

// A drag of a quarter of the window turns the solid by 30 degrees, as thirty arrow presses
// do; a drag with the middle button turns nothing. In the 1:1 mode a 1000 x 500 window shows
// the same solid in its middle.
TEST(IndexedVertexArrays, TurnsByDragAndArrowsAlike)
{
    struct Case {
        const char *name;
        std::string script;
        std::string same_as;
    };
    const Case cases[] = {
        {"about Y", "drag 100 100 225 100 3", Repeat("special RIGHT", 30)},
        {"about X", "drag 100 100 100 225 2", Repeat("special DOWN", 30)},
        {"both ways back", "drag 100 100 225 225 1\ndrag 225 225 100 100 4", ""},
        {"middle button", "press middle 0 0\nmove 200 300\nrelease middle 200 300", ""},
    };
    const Result start = RunProgram(PROGRAM, "");
    ASSERT_TRUE(start.script_done) << start.ToString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result dragged = RunProgram(PROGRAM, c.script);
        const Result other = RunProgram(PROGRAM, c.same_as);
        ASSERT_TRUE(dragged.script_done) << dragged.ToString();
        ASSERT_TRUE(other.script_done) << other.ToString();
        EXPECT_TRUE(dragged.LastFrame().pixels == other.LastFrame().pixels);
        EXPECT_EQ(dragged.LastFrame().pixels == start.LastFrame().pixels, c.same_as.empty());
    }

    const Result wide = RunProgram(PROGRAM, "resize 1000 500\nmenu_id 1");
    ASSERT_TRUE(wide.script_done) << wide.ToString();
    const Extent at_start = NotWhitePixels(start.LastFrame());
    const Extent in_wide = NotWhitePixels(wide.LastFrame());
    EXPECT_EQ(in_wide.left, at_start.left + 250);
    EXPECT_EQ(in_wide.right, at_start.right + 250);
    EXPECT_EQ(in_wide.bottom, at_start.bottom);
    EXPECT_EQ(in_wide.top, at_start.top);
}

// glDrawRangeElements from OpenGL 1.2 on, glDrawRangeElementsEXT from the extension before
// that, glDrawElements without either (with a line on standard output, and the program goes
// on) or when the loader has no address for the name: the same picture every time, in six
// views that between them show every face. Drags of 90 degrees to the right show the solid
// from the front, its left side, the back and its right side, one downwards then from above
// and two upwards from below; in one of them each of the twenty faces is turned to within 69
// degrees of the eye, so a face missing from one path leaves a hole in at least one picture.
TEST(IndexedVertexArrays, EveryDrawingPathGivesTheSamePicture)
{
    const std::string views = "key -\nkey -\n" + Repeat("drag 50 250 425 250 1", 3) +
                              "drag 250 50 250 425 1\n" + Repeat("drag 250 425 250 50 1", 2);
    const Result reference = RunProgram(PROGRAM, views);
    ASSERT_TRUE(reference.script_done) << reference.ToString();
    // Two presses of "-", then seven views: the left one comes again on the way to the bottom.
    ASSERT_EQ(reference.steps.size(), 8u);
    const size_t first_view = 1;
    // The picture of each view: the last frame drawn by its step.
    const auto view = [](const Result &run, size_t step) -> const Frame & {
        return step + 1 < run.steps.size() ? run.FrameBefore(step + 1) : run.LastFrame();
    };
    for (size_t step = first_view; step < reference.steps.size(); ++step)
        EXPECT_GT(NotWhitePixels(view(reference, step)).count, 10000) << "view " << step;

    const char *missing = "Brak rozszerzenia EXT_draw_range_elements!\n";
    struct Case {
        const char *name;
        const char *setup;
        const char *out; // all the program prints
    };
    const Case cases[] = {
        {"1.5 with a vendor's text: the core function",
         "gl_version 1.5.0 vendor text\n"
         "null_proc glDrawRangeElementsEXT",
         ""},
        {"1.1 with the extension: the EXT function",
         "gl_version 1.1\ngl_extensions \"GL_EXT_draw_range_elements\"\n"
         "null_proc glDrawRangeElements",
         ""},
        {"1.1 without the extension: glDrawElements",
         "gl_version 1.1\n"
         "remove_extension GL_EXT_draw_range_elements",
         missing},
        {"no address for the core function: glDrawElements", "null_proc glDrawRangeElements", ""},
        {"no address for the EXT function: glDrawElements",
         "gl_version 1.1\ngl_extensions \"GL_EXT_draw_range_elements\"\n"
         "null_proc glDrawRangeElementsEXT",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram(PROGRAM, std::string(c.setup) + "\n" + views);
        ASSERT_TRUE(run.script_done) << run.ToString();
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        for (size_t step = first_view; step < run.steps.size(); ++step) {
            EXPECT_TRUE(view(run, step).pixels == view(reference, step).pixels) << "view " << step;
            EXPECT_EQ(view(run, step).gl_error, 0u) << "view " << step;
        }
    }

    const Result bad = RunProgram(PROGRAM, "gl_version Mesa 4.5");
    EXPECT_TRUE(bad.exited);
    EXPECT_EQ(bad.status, 0);
    EXPECT_EQ(bad.out, "B\305\202\304\231dny format wersji OpenGL\n");
    EXPECT_TRUE(bad.frames.empty());
}

// After a quarter turn about X a quarter turn about Y turns the picture in the window, its
// shading with it: the light comes from the viewer, along the line of sight.
TEST(IndexedVertexArrays, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        PROGRAM, Repeat("special DOWN", 90), Repeat("special RIGHT", 90),
        [](Rgb c) { return !test_helpers::IsWhite(c); }, 2);
}

} // namespace
