#include "session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using session::TextLine;

const int ROWS = 23;

// Each row's label and its two readouts on an 8-bit frame buffer: over the blue backdrop and
// over the green clear colour, from the second draw on.
struct Row {
    const char *label;
    const char *left, *right;
};

const Row CHART[ROWS] = {
    {"SOURCE", "(FF, 0, 0)", "(FF, 0, 0)"},
    {"DEST", "( 0, 0,FF)", "( 0,FF, 0)"},
    {"ADD", "(FF, 0,FF)", "(FF,FF, 0)"},
    {"MIN", "( 0, 0, 0)", "( 0, 0, 0)"},
    {"MAX", "(FF, 0,FF)", "(FF,FF, 0)"},
    {"SUBTRACT", "(FF, 0, 0)", "(FF, 0, 0)"},
    {"REVERSE_SUBTRACT", "( 0, 0,FF)", "( 0,FF, 0)"},
    {"CLEAR", "( 0, 0, 0)", "( 0, 0, 0)"},
    {"SET", "(FF,FF,FF)", "(FF,FF,FF)"},
    {"COPY", "(FF, 0, 0)", "(FF, 0, 0)"},
    {"COPY_INVERTED", "( 0,FF,FF)", "( 0,FF,FF)"},
    {"NOOP", "( 0, 0,FF)", "( 0,FF, 0)"},
    {"INVERT", "(FF,FF, 0)", "(FF, 0,FF)"},
    {"AND", "( 0, 0, 0)", "( 0, 0, 0)"},
    {"NAND", "(FF,FF,FF)", "(FF,FF,FF)"},
    {"OR", "(FF, 0,FF)", "(FF,FF, 0)"},
    {"NOR", "( 0,FF, 0)", "( 0, 0,FF)"},
    {"XOR", "(FF, 0,FF)", "(FF,FF, 0)"},
    {"EQUIV", "( 0,FF, 0)", "( 0, 0,FF)"},
    {"AND_REVERSE", "(FF, 0, 0)", "(FF, 0, 0)"},
    {"AND_INVERTED", "( 0, 0,FF)", "( 0,FF, 0)"},
    {"OR_REVERSE", "(FF,FF, 0)", "(FF, 0,FF)"},
    {"OR_INVERTED", "( 0,FF,FF)", "( 0,FF,FF)"},
};

const Rgb BLUE = {0, 0, 255};
const Rgb GREEN = {0, 255, 0};
const Rgb WHITE = {255, 255, 255};

// The colour a readout reports.
Rgb ReadoutColour(const std::string &readout)
{
    Rgb colour = {-1, -1, -1};
    EXPECT_EQ(std::sscanf(readout.c_str(), "(%x,%x,%x)", &colour.r, &colour.g, &colour.b), 3)
        << readout;
    return colour;
}

bool Same(Rgb colour, Rgb expected)
{
    return session::Near(colour, expected, 0);
}

Rgb Complement(Rgb colour)
{
    return {255 - colour.r, 255 - colour.g, 255 - colour.b};
}

// How many pixels of `colour` the glyph cells of a line drawn in GLUT's 9 x 15 font cover.
int PixelsInLine(const Frame &frame, const TextLine &line, Rgb colour)
{
    int count = 0;
    const int x0 = static_cast<int>(line.x), y0 = static_cast<int>(line.y);
    for (int y = y0 - 4; y <= y0 + 11; ++y) {
        for (int x = x0; x < x0 + 9 * static_cast<int>(line.text.size()); ++x) {
            if (x >= 0 && y >= 0 && x < frame.width && y < frame.height)
                count += Same(frame.Pixel(x, y), colour);
        }
    }
    return count;
}

// Row i's three lines: the label at x 10, the readouts at 210 and W - 140, all on the row's
// baseline H - (S - 15) / 2 - 15 - i S with S = H / 23.
struct ChartLines {
    const TextLine *label, *left, *right;
};

std::vector<ChartLines> CheckedLayout(const Frame &frame)
{
    std::vector<ChartLines> rows;
    EXPECT_EQ(frame.text.size(), 3u * ROWS);
    if (frame.text.size() != 3u * ROWS)
        return rows;
    const int row_height = frame.height / ROWS;
    int y = frame.height - (row_height - 15) / 2 - 15;
    for (int i = 0; i < ROWS; ++i, y -= row_height) {
        const ChartLines row = {&frame.text[3 * i], &frame.text[3 * i + 1], &frame.text[3 * i + 2]};
        const std::pair<const TextLine *, int> placed[] = {
            {row.label, 10}, {row.left, 210}, {row.right, frame.width - 140}};
        for (const auto &[line, x] : placed) {
            EXPECT_EQ(line->font, "9_BY_15");
            // A line that starts outside the window is not drawn.
            EXPECT_EQ(line->valid, y >= 0 && x < frame.width) << "row " << i;
            if (line->valid) {
                EXPECT_DOUBLE_EQ(line->x, x) << "row " << i;
                EXPECT_DOUBLE_EQ(line->y, y) << "row " << i;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The chart as the table gives it: labels, both readouts and their places, with the labels
// in white and each readout in the complement of the colour it reports. `left_over_green`
// is for a window so narrow that the left readout is taken over the clear colour.
void ExpectChart(const Frame &frame, bool left_over_green = false)
{
    SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
    EXPECT_EQ(frame.gl_error, 0u);
    const std::vector<ChartLines> rows = CheckedLayout(frame);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(CHART[i].label);
        EXPECT_EQ(rows[i].label->text, CHART[i].label);
        EXPECT_EQ(rows[i].left->text, left_over_green ? CHART[i].right : CHART[i].left);
        EXPECT_EQ(rows[i].right->text, CHART[i].right);
        // The readouts' colours need the room of the default layout, where no line overlaps
        // another.
        if (frame.height / ROWS >= 15 && frame.width >= 500) {
            EXPECT_GT(PixelsInLine(frame, *rows[i].label, WHITE), 20);
            for (const TextLine *readout : {rows[i].left, rows[i].right}) {
                const Rgb shown = ReadoutColour(readout->text);
                EXPECT_GT(PixelsInLine(frame, *readout, Complement(shown)), 20) << readout->text;
            }
        }
    }
}

TEST(BlendEquation, WindowMenuAndTitle)
{
    // Any menu value but the exit entry's does nothing.
    const Result run = RunProgram("blend_equation", "props\nmenu_id 1\nmenu_id -1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"R\363wnanie mieszania kolor\363w"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "R\303\263wnanie mieszania kolor\303\263w");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 600);
    EXPECT_EQ(run.display_mode, 0u | 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape"}));
    ASSERT_EQ(run.RightMenu().size(), 1u);
    EXPECT_EQ(run.RightMenu()[0].label, "Wyjscie");
    EXPECT_EQ(run.RightMenu()[0].value, 0);
    EXPECT_FALSE(run.RightMenu()[0].submenu);
}

TEST(BlendEquation, EveryReadoutAndLabelInItsPlace)
{
    // The default window (rows 26 pixels high), rows exactly a glyph high, and rows whose
    // spare height is odd (20) or negative (12, where (12 - 15) / 2 truncates to -1).
    const Result run = RunProgram("blend_equation", "pump\n"
                                                    "resize 700 345\n"
                                                    "resize 520 460\n"
                                                    "resize 500 280\n"
                                                    "pump");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), 5u);
    const struct {
        size_t step;
        int width, height, first_baseline;
    } sizes[] = {{1, 500, 600, 580}, {2, 700, 345, 330}, {3, 520, 460, 443}, {4, 500, 280, 266}};
    for (const auto &size : sizes) {
        const Frame &frame = run.FrameBefore(size.step);
        ASSERT_EQ(frame.width, size.width);
        ASSERT_EQ(frame.height, size.height);
        ASSERT_FALSE(frame.text.empty());
        EXPECT_DOUBLE_EQ(frame.text[0].y, size.first_baseline);
        ExpectChart(frame);
    }
}

TEST(BlendEquation, DestRowShowsTheSumOnlyOnTheFirstDraw)
{
    // Row 1 sets no equation: the first draw blends with OpenGL's initial GL_FUNC_ADD, every
    // later one with the GL_FUNC_REVERSE_SUBTRACT that row 6 left, which keeps the destination.
    const Result run = RunProgram("blend_equation", "redisplay 1\nresize 520 600\nredisplay 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 4u);
    const Frame &first = run.frames[0];
    ASSERT_EQ(first.text.size(), 3u * ROWS);
    EXPECT_EQ(first.text[3].text, "DEST");
    EXPECT_EQ(first.text[4].text, "(FF, 0,FF)");
    EXPECT_EQ(first.text[5].text, "(FF,FF, 0)");
    EXPECT_TRUE(Same(first.Pixel(200, 600 - 2 * 26), {255, 0, 255}));
    for (size_t i = 1; i < run.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ExpectChart(run.frames[i]);
        EXPECT_TRUE(Same(run.frames[i].Pixel(200, run.frames[i].height - 2 * 26), BLUE));
    }
}

TEST(BlendEquation, BackdropEndsInTheMiddleOfTheSwatchColumn)
{
    const Result run = RunProgram("blend_equation", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    // The rows cover y from 2 up; below them the backdrop meets the clear colour at x = 330.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            ASSERT_TRUE(Same(frame.Pixel(x, y), x < 330 ? BLUE : GREEN)) << x << ", " << y;
        }
    }
    // Each swatch runs from x 180 to 479.
    for (int i = 0; i < ROWS; ++i) {
        const int y = 600 - (i + 1) * 26 + 13;
        EXPECT_TRUE(Same(frame.Pixel(179, y), BLUE)) << CHART[i].label;
        EXPECT_TRUE(Same(frame.Pixel(480, y), GREEN)) << CHART[i].label;
    }
}

TEST(BlendEquation, NarrowWindowReadsTheClearColourOnTheLeft)
{
    // The backdrop ends at x = (W - 200) / 2 + 180: still over the swatch's first column at
    // 202 pixels, at that column's left edge at 201, where the swatch is one column wide and
    // both readouts report the same pixel over the clear colour.
    const Result run = RunProgram("blend_equation", "resize 202 600\nresize 201 600\npump");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ExpectChart(run.FrameBefore(1), false);
    ExpectChart(run.FrameBefore(2), true);
}

TEST(BlendEquation, TinyAndZeroSizedWindowsComeBackWhole)
{
    // Below 23 pixels the rows have no height and every readout is taken just above the
    // window; what it prints is not defined, but nothing fails and the chart returns with the
    // window's height. A window system sends no zero sizes; the program's reshape gets them
    // here directly.
    const Result run = RunProgram("blend_equation", "resize 500 10\n"
                                                    "resize 15 1\n"
                                                    "reshape 0 600\n"
                                                    "reshape 500 0\n"
                                                    "resize 500 22\n"
                                                    "resize 500 600\n"
                                                    "pump");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    // No row height: all the labels share the baseline H - 8.
    const Frame &low = run.FrameBefore(1);
    ASSERT_EQ(low.height, 10);
    ASSERT_EQ(low.text.size(), 3u * ROWS);
    for (const TextLine &line : low.text)
        EXPECT_DOUBLE_EQ(line.y, 2) << line.text;
    const Frame &whole = run.LastFrame();
    ASSERT_EQ(whole.height, 600);
    ExpectChart(whole);
}

TEST(BlendEquation, StartUpCheck)
{
    const char *missing = "Brak rozszerzenia EXT_blend_minmax!\n"
                          "Brak rozszerzenia EXT_blend_logic_op!\n"
                          "Brak rozszerzenia EXT_blend_subtract!\n";
    const char *bad_version = "B\305\202\304\231dny format wersji OpenGL\n";
    const std::string all = "GL_EXT_blend_minmax GL_EXT_blend_logic_op GL_EXT_blend_subtract";
    const std::string core_null = "null_proc glBlendEquation\n";
    const std::vector<std::string> setups = {
        "gl_version 1.4 Vendor\nnull_proc glBlendEquationEXT",
        "gl_version 1.3\ngl_extensions \"" + all + "\"\n" + core_null,
        // Mesa does not list GL_EXT_blend_logic_op.
        "gl_version 1.3",
        "gl_version 1.3\ngl_extensions \"GL_EXT_blend_logic_op GL_EXT_blend_subtract\"",
        "gl_version 1.3\ngl_extensions \"GL_EXT_blend_minmax GL_EXT_blend_subtract\"",
        "gl_version 1.3\ngl_extensions \"GL_EXT_blend_minmax GL_EXT_blend_logic_op\"",
        core_null,
        "gl_version 1.3\ngl_extensions \"" + all + "\"\nnull_proc glBlendEquationEXT",
        "gl_version OpenGL 1.4",
    };
    const std::vector<session::StartUpCase> cases = {
        {"1.4 with a vendor's text takes the core path", setups[0].c_str(), nullptr},
        {"1.3 with all three extensions takes the EXT path", setups[1].c_str(), nullptr},
        {"1.3 as this machine lists its extensions", setups[2].c_str(), missing},
        {"1.3 without EXT_blend_minmax", setups[3].c_str(), missing},
        {"1.3 without EXT_blend_logic_op", setups[4].c_str(), missing},
        {"1.3 without EXT_blend_subtract", setups[5].c_str(), missing},
        {"no address for the promised core function", setups[6].c_str(), missing},
        {"no address for the promised extension function", setups[7].c_str(), missing},
        {"a version that does not start with digits", setups[8].c_str(), bad_version},
    };
    session::ExpectStartUp("blend_equation", cases,
                           [](const Result &run) { ExpectChart(run.LastFrame()); });
}

} // namespace
