#include "test_helpers.h"
#include "session.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::RunProgram;
using test_helpers::Extent;
using test_helpers::NotWhitePixels;
using test_helpers::PixelsOf;
using Lines = std::vector<std::string>;

const session::Rgb BLACK = {0, 0, 0};

// The fonts in menu order: the entry's label, the session's name for the font.
struct Font {
    const char *label;
    const char *session_name;
};

const Font FONTS[] = {
    {"GLUT_BITMAP_9_BY_15", "9_BY_15"},
    {"GLUT_BITMAP_8_BY_13", "8_BY_13"},
    {"GLUT_BITMAP_TIMES_ROMAN_10", "TIMES_ROMAN_10"},
    {"GLUT_BITMAP_TIMES_ROMAN_24", "TIMES_ROMAN_24"},
    {"GLUT_BITMAP_HELVETICA_10", "HELVETICA_10"},
    {"GLUT_BITMAP_HELVETICA_12", "HELVETICA_12"},
    {"GLUT_BITMAP_HELVETICA_18", "HELVETICA_18"},
};

std::string Choose(const Font &font)
{
    return std::string("menu Czcionka > ") + font.label + "\n";
}

// The chart in `font` for a width x height window: row i holds the codes 32 + 32 i to
// 63 + 32 i, starting at (1, 24 i + 1) in units of the projection, which spans width - 1 units
// over width pixels and height - 1 over height.
void ExpectChart(const Frame &frame, const std::string &font, int width, int height)
{
    ASSERT_EQ(frame.text.size(), 7u);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const session::TextLine &line = frame.text[row];
        std::string codes;
        for (int code = 32 + 32 * row; code < 64 + 32 * row; ++code)
            codes += static_cast<char>(code);
        EXPECT_EQ(line.text, codes);
        EXPECT_EQ(line.font, font);
        EXPECT_TRUE(line.valid);
        EXPECT_NEAR(line.x, 1.0 * width / (width - 1), 0.01);
        EXPECT_NEAR(line.y, (24.0 * row + 1) * height / (height - 1), 0.01);
    }
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(GlutFonts, WindowAndMenu)
{
    const Result run = RunProgram("glut_fonts", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.window_width, 550);
    EXPECT_EQ(run.window_height, 200);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape"}));
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Czcionka");
    ASSERT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 7);
    EXPECT_FALSE(menu[1].submenu);
    const std::vector<session::MenuEntry> &fonts = run.menus.at(menu[0].value);
    ASSERT_EQ(fonts.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(fonts[i].label, FONTS[i].label);
        EXPECT_EQ(fonts[i].value, i);
        EXPECT_FALSE(fonts[i].submenu);
    }
}

TEST(GlutFonts, WhiteWithThePlainTitleUntilAFontIsChosen)
{
    const Result run = RunProgram("glut_fonts", "props\nmenu_id 8\nmenu_id -1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Czcionki bitmapowe"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Czcionki bitmapowe");
    for (const Frame &frame : run.frames) {
        EXPECT_EQ(NotWhitePixels(frame).count, 0);
        EXPECT_TRUE(frame.text.empty());
    }
}

// Each font in turn: the chart in that font, in black on white, and the title naming it.
TEST(GlutFonts, EachFontDrawsTheChartAndNamesItselfInTheTitle)
{
    std::string script;
    for (const Font &font : FONTS)
        script += Choose(font);
    const Result run = RunProgram("glut_fonts", script + "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    Lines titles = {"Czcionki bitmapowe"};
    for (size_t i = 0; i < std::size(FONTS); ++i) {
        SCOPED_TRACE(FONTS[i].label);
        titles.push_back(std::string("Czcionki bitmapowe - ") + FONTS[i].label);
        const Frame &frame = run.FrameBefore(i + 1);
        ExpectChart(frame, FONTS[i].session_name, 550, 200);
        const Extent black = PixelsOf(frame, BLACK);
        EXPECT_GT(black.count, 500);
        EXPECT_EQ(NotWhitePixels(frame).count, black.count);
        EXPECT_GE(black.left, 1);
    }
    EXPECT_EQ(run.titles, titles);
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), titles.back());
}

// The rows stand 24 pixels apart whatever the font's height: Times Roman 24's rows overlap
// but start where the 8 x 13 font's do. Choosing a font again draws the same picture.
TEST(GlutFonts, RowsKeepTheirSpacingAndAChoiceRepeats)
{
    const Result run = RunProgram("glut_fonts", Choose(FONTS[3]) + Choose(FONTS[1]) +
                                                    Choose(FONTS[3]));
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &times = run.FrameBefore(1);
    const Frame &fixed = run.FrameBefore(2);
    for (int row = 0; row < 7; ++row) {
        EXPECT_DOUBLE_EQ(times.text[row].x, fixed.text[row].x);
        EXPECT_DOUBLE_EQ(times.text[row].y, fixed.text[row].y);
    }
    // In window pixels the last two rows start at about 122 and 146.
    EXPECT_NEAR(times.text[5].y, 122, 0.5);
    EXPECT_NEAR(times.text[6].y, 146, 0.5);
    // Times Roman 24 is the taller picture: its capitals of row 1 reach above row 2's start.
    EXPECT_GT(PixelsOf(times, BLACK).top, PixelsOf(fixed, BLACK).top);
    EXPECT_EQ(run.LastFrame().pixels, times.pixels);
    EXPECT_EQ(run.titles.back(), run.titles[1]);
}

// The projection follows the window; a window one pixel wide or high leaves the projection
// at the identity rather than asking OpenGL for an empty volume, and the chart returns with
// the window's size.
TEST(GlutFonts, ProjectionFollowsTheWindow)
{
    const Result run = RunProgram("glut_fonts", Choose(FONTS[0]) +
                                                    "resize 400 160\n"
                                                    "resize 1 200\n"
                                                    "resize 550 1\n"
                                                    "resize 550 200");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ExpectChart(run.FrameBefore(2), "9_BY_15", 400, 160);
    EXPECT_EQ(run.FrameBefore(3).gl_error, 0u);
    EXPECT_EQ(run.FrameBefore(4).gl_error, 0u);
    ExpectChart(run.LastFrame(), "9_BY_15", 550, 200);
    EXPECT_EQ(run.LastFrame().pixels, run.FrameBefore(1).pixels);
}

TEST(GlutFonts, ExitEntryEndsWithStatusZero)
{
    const Result run = RunProgram("glut_fonts", "menu Wyjscie\nmenu Czcionka > GLUT_BITMAP_8_BY_13");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{7});
}

} // namespace
