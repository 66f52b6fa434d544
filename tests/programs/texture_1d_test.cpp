// texture_1d: the three grey ramps as they appear under each filter and scale, the wrap mode
// seen at the ramps' ends, and the start-up checks in their order.
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Repeat;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::IsWhite;
using test_helpers::SamePixels;

// A row through the middle of each rectangle in the 500 x 500 window: the rectangles are 1.4
// units high round y = 2, 0 and -2, at 75 pixels a unit.
struct Ramp {
    const char *name;
    int row;
    int brightest; // the last texel's grey
};
const Ramp RAMPS[] = {{"GL_RGB, 256 texels", 400, 255},
                      {"GL_LUMINANCE, 128 texels", 250, 254},
                      {"GL_INTENSITY, 64 texels", 100, 252}};
const Ramp &INTENSITY = RAMPS[2];

// The rectangle's extent along a row: the bottom ramp's texels are never white, so every
// pixel it covers differs from the background.
test_helpers::Extent RectangleExtent(const Frame &frame)
{
    return test_helpers::NotWhitePixels(frame);
}

// The greys along a row from `left` to `right`, checked to be grey.
std::vector<int> Greys(const Frame &frame, int row, int left, int right)
{
    std::vector<int> greys;
    for (int x = left; x <= right; ++x) {
        const Rgb c = frame.Pixel(x, row);
        EXPECT_TRUE(c.r == c.g && c.g == c.b) << "x " << x << ", row " << row;
        greys.push_back(c.r);
    }
    return greys;
}

int DistinctGreys(const std::vector<int> &greys)
{
    return static_cast<int>(std::set<int>(greys.begin(), greys.end()).size());
}

TEST(Texture1d, WindowAndMenu)
{
    const Result run = RunProgram("texture_1d", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Tekstura 1D"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 2u); // RGB, DOUBLE
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].label, "Filtr powiekszajacy: GL_NEAREST/GL_LINEAR");
    EXPECT_EQ(menu[0].value, 0);
    EXPECT_FALSE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Filtr pomniejszajacy: GL_NEAREST/GL_LINEAR");
    EXPECT_EQ(menu[1].value, 1);
    EXPECT_FALSE(menu[1].submenu);
    EXPECT_EQ(menu[2].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[2].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[2].value), 2, 3);
    EXPECT_EQ(menu[3].label, "Wyjscie");
    EXPECT_EQ(menu[3].value, 4);
    EXPECT_FALSE(menu[3].submenu);
}

TEST(Texture1d, ExitEntryAndUnknownIdentifiers)
{
    const Result run = RunProgram("texture_1d", "menu_id 5\nmenu_id -1\nmenu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, (std::vector<int>{5, -1, 4}));
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(SamePixels(run.FrameBefore(0), run.LastFrame()));
}

// Three rectangles 3 x 1.05 units wide, 75 pixels a unit: 236 pixels. Each ramp runs from
// black on the left to its brightest grey on the right without ever getting darker.
TEST(Texture1d, ThreeBlackToWhiteRampsAtTheStart)
{
    const Result run = RunProgram("texture_1d", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.gl_error, 0u);
    const test_helpers::Extent extent = RectangleExtent(frame);
    EXPECT_NEAR(extent.right - extent.left + 1, 236, 1);
    EXPECT_NEAR(extent.CentreX(), 250, 1);
    for (const Ramp &ramp : RAMPS) {
        SCOPED_TRACE(ramp.name);
        const std::vector<int> greys = Greys(frame, ramp.row, extent.left, extent.right);
        EXPECT_EQ(greys.front(), 0);
        EXPECT_GE(greys.back(), ramp.brightest - 2);
        for (size_t i = 1; i < greys.size(); ++i)
            EXPECT_LE(greys[i - 1], greys[i]) << "at x " << extent.left + static_cast<int>(i);
        EXPECT_TRUE(IsWhite(frame.Pixel(extent.left - 1, ramp.row)));
    }
    // Three rectangles 1.4 units (105 pixels) high round y = 2, 0 and -2, with nothing
    // between them.
    EXPECT_NEAR(extent.bottom, 48, 1);
    EXPECT_NEAR(extent.top, 452, 1);
    for (int row : {175, 325}) {
        for (int x = extent.left; x <= extent.right; ++x)
            EXPECT_TRUE(IsWhite(frame.Pixel(x, row))) << "x " << x << ", row " << row;
    }
}

// The 64 texels of the bottom ramp, stretched over 236 pixels: GL_NEAREST shows them as
// bands of their own greys, GL_LINEAR blends neighbours into many more greys. Toggling again
// brings the bands back.
TEST(Texture1d, LinearMagnificationSmoothsTheStretchedRamp)
{
    const Result run = RunProgram("texture_1d", "menu_id 0\nmenu_id 0");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const test_helpers::Extent extent = RectangleExtent(run.FrameBefore(0));
    const auto greys = [&](const Frame &frame) {
        return Greys(frame, INTENSITY.row, extent.left, extent.right);
    };
    const std::vector<int> nearest = greys(run.FrameBefore(0));
    const std::vector<int> linear = greys(run.FrameBefore(1));
    for (int grey : nearest)
        EXPECT_EQ(grey % 4, 0) << "a grey that is no texel's";
    EXPECT_LE(DistinctGreys(nearest), 64);
    EXPECT_GT(DistinctGreys(linear), 150);
    EXPECT_EQ(greys(run.LastFrame()), nearest);
}

// From 1.05, twenty presses of "-" leave a scale just under 0.05: rectangles about 11
// pixels wide; the next press and any other key redraw the same picture.
TEST(Texture1d, TwentyMinusPressesReachTheSmallestScale)
{
    const Result run = RunProgram("texture_1d", Repeat("key -", 21) + "key x\nkey +");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const auto width = [](const Frame &frame) {
        const test_helpers::Extent extent = RectangleExtent(frame);
        return extent.right - extent.left + 1;
    };
    EXPECT_NEAR(width(run.FrameBefore(19)), 22, 1); // 0.1: 22.5 pixels
    EXPECT_NEAR(width(run.FrameBefore(20)), 11, 1);
    const Frame &smallest = run.FrameBefore(20);
    const Frame &pressed_again = run.FrameBefore(21);
    const Frame &other_key = run.FrameBefore(22);
    EXPECT_GT(pressed_again.index, smallest.index);
    EXPECT_GT(other_key.index, pressed_again.index);
    EXPECT_TRUE(SamePixels(smallest, pressed_again));
    EXPECT_TRUE(SamePixels(smallest, other_key));
    // "+" steps up from the smallest value, not from a smaller one.
    EXPECT_NEAR(width(run.LastFrame()), 22, 1);
}

// Linear minification of the top ramp reads the texels on both sides of each sample. At
// scale 0.85 the rectangle's edges fall just before the first and after the last pixel
// centre, so the end pixels sample half a texel from the texture's ends: under the default
// GL_REPEAT the texel beyond the left end is the white one at the right end (and the other
// way round), under GL_CLAMP_TO_EDGE it is the end texel itself. The clamp, set by linear
// magnification, stays once the magnification filter is back at GL_NEAREST.
TEST(Texture1d, TheClampToEdgeOutlastsLinearMagnification)
{
    const Result run = RunProgram("texture_1d", Repeat("key -", 4) + "menu_id 1\n"
                                                                     "menu_id 0\nmenu_id 0");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Ramp &top = RAMPS[0];
    const Frame &repeating = run.FrameBefore(5);
    const Frame &clamped = run.LastFrame();
    const test_helpers::Extent extent = RectangleExtent(repeating);
    EXPECT_NEAR(extent.right - extent.left + 1, 191, 1); // 3 x 0.85 x 75
    EXPECT_EQ(RectangleExtent(clamped).left, extent.left);
    EXPECT_EQ(RectangleExtent(clamped).right, extent.right);

    // The ends wrapped round: greys a good way from black and from white.
    EXPECT_GT(repeating.Pixel(extent.left, top.row).r, 40);
    EXPECT_LT(repeating.Pixel(extent.right, top.row).r, 215);
    // The ends clamped: black and white.
    EXPECT_LE(clamped.Pixel(extent.left, top.row).r, 2);
    EXPECT_GE(clamped.Pixel(extent.right, top.row).r, 253);
    // Inside, the two pictures agree.
    const int middle = (extent.left + extent.right) / 2;
    EXPECT_EQ(repeating.Pixel(middle, top.row).r, clamped.Pixel(middle, top.row).r);
}

// The lists, with the texture-size test, are built before the extension check, so a size
// below 256 is reported even where the check would fail too.
TEST(Texture1d, StartUpChecks)
{
    const char *too_small = "Rozmiar tekstur mniejszy od 256";
    const char *missing = "Brak rozszerzenia GL_SGIS_texture_edge_clamp!\n";
    const char *bad_version = "B\305\202\304\231dny format wersji OpenGL\n";
    const std::vector<session::StartUpCase> cases = {
        {"textures of 256 texels", "max_texture_size 256", nullptr},
        {"textures of 255 texels", "max_texture_size 255", too_small},
        {"1.2 without the extension takes the core path",
         "gl_version 1.2\nremove_extension GL_SGIS_texture_edge_clamp", nullptr},
        {"1.1 with the extension", "gl_version 1.1\ngl_extensions \"GL_SGIS_texture_edge_clamp\"",
         nullptr},
        {"1.1 without the extension",
         "gl_version 1.1.5 Vendor\nremove_extension GL_SGIS_texture_edge_clamp", missing},
        {"a version that does not start with digits", "gl_version Mesa 4.5", bad_version},
        {"small textures on 1.1 without the extension",
         "max_texture_size 64\ngl_version 1.1\nremove_extension GL_SGIS_texture_edge_clamp",
         too_small},
        {"small textures and a bad version", "max_texture_size 128\ngl_version x", too_small},
    };
    session::ExpectStartUp("texture_1d", cases, [](const Result &run) {
        const test_helpers::Extent extent = RectangleExtent(run.LastFrame());
        EXPECT_NEAR(extent.right - extent.left + 1, 236, 1);
        EXPECT_EQ(run.LastFrame().Pixel(extent.left, INTENSITY.row).r, 0);
    });
}

} // namespace
