#include "session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using session::Frame;
using session::RunProgram;

bool Dark(const Frame &frame, int x, int y)
{
    const session::Rgb c = frame.Pixel(x, y);
    return c.r < 128 && c.g < 128 && c.b < 128;
}

// The outline drawn: the extent of the dark pixels and whether every pixel is either white or
// part of an edge of that rectangle (a line may fall on either side of a pixel boundary).
struct Outline {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int stray = 0; // dark pixels away from the rectangle's sides, or grey ones anywhere
};

Outline FindOutline(const Frame &frame)
{
    Outline o;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (Dark(frame, x, y)) {
                o.left = std::min(o.left, x);
                o.right = std::max(o.right, x);
                o.bottom = std::min(o.bottom, y);
                o.top = std::max(o.top, y);
            }
        }
    }
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const session::Rgb c = frame.Pixel(x, y);
            const bool white = session::Near(c, {255, 255, 255}, 0);
            const bool black = session::Near(c, {0, 0, 0}, 0);
            const bool on_side = ((std::abs(x - o.left) <= 1 || std::abs(x - o.right) <= 1) &&
                                  y >= o.bottom && y <= o.top) ||
                                 ((std::abs(y - o.bottom) <= 1 || std::abs(y - o.top) <= 1) &&
                                  x >= o.left && x <= o.right);
            if (!(white || (black && on_side)))
                ++o.stray;
        }
    }
    return o;
}

// Every pixel of each side is drawn, corners aside (a line's last pixel may be left out).
bool SidesComplete(const Frame &frame, const Outline &o)
{
    for (int y = o.bottom + 1; y < o.top; ++y) {
        if (!Dark(frame, o.left, y) || !Dark(frame, o.right, y))
            return false;
    }
    for (int x = o.left + 1; x < o.right; ++x) {
        if (!Dark(frame, x, o.bottom) || !Dark(frame, x, o.top))
            return false;
    }
    return true;
}

// The outline's sides lie on the pixel boundaries `left`..`right` and `bottom`..`top`: a line
// on a boundary lights the pixel on one side of it or the other.
void ExpectOutline(const Frame &frame, int left, int right, int bottom, int top)
{
    const Outline o = FindOutline(frame);
    EXPECT_NEAR(o.left, left, 1);
    EXPECT_NEAR(o.right, right, 1);
    EXPECT_NEAR(o.bottom, bottom, 1);
    EXPECT_NEAR(o.top, top, 1);
    EXPECT_EQ(o.stray, 0);
    EXPECT_TRUE(SidesComplete(frame, o));
}

TEST(Cube, WindowMenuAndTitle)
{
    const session::Result run = RunProgram("cube", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.display_mode, 0u | 2u); // GLUT_RGB | GLUT_DOUBLE, no depth buffer
    EXPECT_EQ(run.window_width, 400);
    EXPECT_EQ(run.window_height, 400);
    // GLUT names the window in Latin-1; the title bar reads the UTF-8 name.
    EXPECT_EQ(run.titles, std::vector<std::string>{"Szescian 1"});
    EXPECT_EQ(run.properties.at("WM_NAME"), "Szescian 1");
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Sze\305\233cian 1");
    EXPECT_EQ(run.property_types.at("_NET_WM_NAME"), "UTF8_STRING");
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape"}));

    // The aspect entries stand in the main menu itself.
    EXPECT_EQ(run.menus.size(), 1u);
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    const char *labels[] = {"Aspekt obrazu - cale okno", "Aspekt obrazu 1:1", "Wyjscie"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu[i].label, labels[i]);
        EXPECT_EQ(menu[i].value, i);
        EXPECT_FALSE(menu[i].submenu);
    }
}

TEST(Cube, OutlineAtAQuarterAndThreeQuartersOfASquareWindow)
{
    const session::Result run = RunProgram("cube", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ExpectOutline(run.LastFrame(), 100, 300, 100, 300);
    EXPECT_EQ(run.LastFrame().gl_error, 0u);
}

TEST(Cube, AspectModesInAWideWindow)
{
    const session::Result run = RunProgram("cube", "resize 400 200\n"
                                                   "menu Aspekt obrazu 1:1\n"
                                                   "menu Aspekt obrazu - cale okno\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // Whole window: the volume is stretched, so the outline is twice as wide as high.
    const Frame &stretched = run.FrameBefore(1);
    ASSERT_EQ(stretched.width, 400);
    ASSERT_EQ(stretched.height, 200);
    ExpectOutline(stretched, 100, 300, 50, 150);
    // 1:1, chosen without a resize: a centred square 100 pixels on a side.
    ExpectOutline(run.FrameBefore(2), 150, 250, 50, 150);
    // And back.
    ExpectOutline(run.LastFrame(), 100, 300, 50, 150);
}

TEST(Cube, TallWindowKeepsTheSquareInTheMiddle)
{
    const session::Result run = RunProgram("cube", "menu Aspekt obrazu 1:1\nresize 200 400");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ExpectOutline(run.LastFrame(), 50, 150, 150, 250);
}

TEST(Cube, ZeroSizedReshapeInTheOneToOneModeLeavesTheIdentity)
{
    // A window system never sends these sizes; the program must neither divide by zero nor
    // stop drawing once the window has a size again.
    const session::Result run = RunProgram("cube", "menu Aspekt obrazu 1:1\n"
                                                   "reshape 0 400\n"
                                                   "reshape 400 0\n"
                                                   "reshape 0 0\n"
                                                   "resize 300 300\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    ExpectOutline(run.LastFrame(), 75, 225, 75, 225);
}

TEST(Cube, ExitEntryEndsTheProgramWithStatusZero)
{
    const session::Result by_label = RunProgram("cube", "menu Wyjscie\nresize 300 300");
    EXPECT_TRUE(by_label.exited);
    EXPECT_EQ(by_label.status, 0);
    EXPECT_FALSE(by_label.script_done);
    EXPECT_EQ(by_label.chosen, std::vector<int>{2});
    EXPECT_EQ(by_label.out, "");
}

} // namespace
