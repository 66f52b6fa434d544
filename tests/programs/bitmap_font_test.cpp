// bitmap_font: the window and menu, the heading and chart drawn pixel for pixel from the
// selected table, a few glyphs checked against their fixed bytes, and what switching the
// table changes.
#include "session.h"
#include "text/glyph_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using session::Rgb;

const Rgb BLACK = {0, 0, 0};
const Rgb WHITE = {255, 255, 255};

// The chart's cell of code `code`: the lower-left pixel of its glyph.
struct Cell {
    int x, y;
};

Cell CellOf(int code)
{
    const int i = (code - FIRST_CODE) / 32, j = (code - FIRST_CODE) % 32;
    return {30 + 10 * j, 150 - 20 * i};
}

bool Inked(const Glyph &glyph, int column, int row)
{
    return (glyph.rows[row] & (0x80 >> column)) != 0;
}

// The pixels that the heading and chart set with `table`, over a window of the given size.
std::vector<bool> ExpectedInk(const GlyphTable &table, const char *heading, int width, int height)
{
    std::vector<bool> ink(static_cast<size_t>(width * height), false);
    auto draw = [&](const Glyph &glyph, int x0, int y0) {
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            for (int column = 0; column < GLYPH_WIDTH; ++column) {
                const int x = x0 + column, y = y0 + row;
                if (Inked(glyph, column, row) && x < width && y < height)
                    ink[static_cast<size_t>(y * width + x)] = true;
            }
        }
    };
    for (size_t k = 0; k < std::strlen(heading); ++k)
        draw(table[static_cast<unsigned char>(heading[k]) - FIRST_CODE],
             30 + 8 * static_cast<int>(k), 170);
    for (int code = FIRST_CODE; code < FIRST_CODE + GLYPH_COUNT; ++code)
        draw(table[code - FIRST_CODE], CellOf(code).x, CellOf(code).y);
    return ink;
}

// The pixels of `frame` that are not black where the table sets a bit, or not white elsewhere.
int WrongPixels(const session::Frame &frame, const GlyphTable &table, const char *heading)
{
    const std::vector<bool> ink = ExpectedInk(table, heading, frame.width, frame.height);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool inked = ink[static_cast<size_t>(y * frame.width + x)];
            if (!session::Near(frame.Pixel(x, y), inked ? BLACK : WHITE, 0))
                ++wrong;
        }
    }
    return wrong;
}

// The pixels of the chart cells from `first` to `last` that are not white.
int InkInCells(const session::Frame &frame, int first, int last)
{
    int ink = 0;
    for (int code = first; code <= last; ++code) {
        const Cell cell = CellOf(code);
        for (int y = cell.y; y < cell.y + GLYPH_HEIGHT; ++y) {
            for (int x = cell.x; x < cell.x + GLYPH_WIDTH; ++x)
                ink += session::Near(frame.Pixel(x, y), WHITE, 0) ? 0 : 1;
        }
    }
    return ink;
}

TEST(BitmapFont, OpensItsWindowWithTheCodePageMenu)
{
    const session::Result run = session::RunProgram("bitmap_font", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.display_mode, 0u | 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.window_width, 400);
    EXPECT_EQ(run.window_height, 200);
    EXPECT_EQ(run.titles, std::vector<std::string>{"Fonty bitmapowe"});
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape"}));
    EXPECT_EQ(run.menus.size(), 1u);
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    const char *labels[] = {"CP1250", "ISO8859-2", "Wyjscie"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(menu[k].label, labels[k]);
        EXPECT_EQ(menu[k].value, k);
        EXPECT_FALSE(menu[k].submenu);
    }
}

// Each run draws the heading and the whole chart from the selected table, and nothing else;
// a larger window keeps them at their place from the lower-left corner, a smaller one cuts
// them off at the top and right.
TEST(BitmapFont, DrawsTheHeadingAndChartFromTheSelectedTable)
{
    struct Case {
        const char *script;
        int width, height;
        const GlyphTable &table;
        const char *heading;
    };
    const Case cases[] = {
        {"", 400, 200, font_cp1250, "CP1250"},
        {"menu ISO8859-2", 400, 200, font_iso8859_2, "ISO8859-2"},
        {"menu ISO8859-2\nmenu CP1250", 400, 200, font_cp1250, "CP1250"},
        {"resize 520 260", 520, 260, font_cp1250, "CP1250"},
        {"menu ISO8859-2\nresize 300 160", 300, 160, font_iso8859_2, "ISO8859-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        const session::Result run = session::RunProgram("bitmap_font", c.script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const session::Frame &frame = run.LastFrame();
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        EXPECT_EQ(frame.gl_error, 0u);
        EXPECT_EQ(WrongPixels(frame, c.table, c.heading), 0);
    }
}

// Glyphs with fixed bytes, found in the chart at each table's code for the character.
TEST(BitmapFont, ShowsTheFixedGlyphsAtTheirCodes)
{
    struct Case {
        const char *script;
        const char *character;
        int code;
        unsigned char bytes[GLYPH_HEIGHT];
    };
    const Case cases[] = {
        {"", "A", 0x41, {0x00, 0x00, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x24, 0x24, 0x18}},
        {"menu ISO8859-2",
         "A",
         0x41,
         {0x00, 0x00, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x24, 0x24, 0x18}},
        {"", "ą", 0xb9, {0x03, 0x04, 0x3a, 0x46, 0x42, 0x42, 0x3e, 0x02, 0x42, 0x3c}},
        {"menu ISO8859-2", "ą", 0xb1, {0x03, 0x04, 0x3a, 0x46, 0x42, 0x42, 0x3e, 0x02, 0x42, 0x3c}},
        {"",
         "Ś",
         0x8c,
         {0x00, 0x00, 0x3c, 0x42, 0x42, 0x02, 0x0c, 0x30, 0x40, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x30,
          0x0c}},
        {"menu ISO8859-2",
         "Ś",
         0xa6,
         {0x00, 0x00, 0x3c, 0x42, 0x42, 0x02, 0x0c, 0x30, 0x40, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x30,
          0x0c}},
    };
    // One run for each table's chart.
    std::map<std::string, session::Result> runs;
    for (const char *script : {"", "menu ISO8859-2"}) {
        runs[script] = session::RunProgram("bitmap_font", script);
        ASSERT_TRUE(runs[script].script_done) << runs[script].ToString();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.character) + " " + c.script);
        const session::Frame &frame = runs.at(c.script).LastFrame();
        const Cell cell = CellOf(c.code);
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            for (int column = 0; column < GLYPH_WIDTH; ++column) {
                const bool inked = (c.bytes[row] & (0x80 >> column)) != 0;
                EXPECT_TRUE(session::Near(frame.Pixel(cell.x + column, cell.y + row),
                                          inked ? BLACK : WHITE, 0))
                    << "row " << row << " column " << column;
            }
        }
    }
}

TEST(BitmapFont, SwitchingTablesChangesOnlyTheFourthAndFifthRowsAndTheHeading)
{
    const session::Result run = session::RunProgram("bitmap_font", "pump\nmenu ISO8859-2");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const session::Frame &cp1250 = run.FrameBefore(1);
    const session::Frame &iso = run.LastFrame();

    // The rows of codes 128 to 159 and 160 to 191 stand at y = 90 and 70; the heading at 170.
    auto allowed = [](int y) { return (y >= 70 && y < 106) || (y >= 170 && y < 186); };
    int changed = 0, changed_elsewhere = 0;
    for (int y = 0; y < iso.height; ++y) {
        for (int x = 0; x < iso.width; ++x) {
            if (!session::Near(cp1250.Pixel(x, y), iso.Pixel(x, y), 0)) {
                ++changed;
                changed_elsewhere += allowed(y) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(changed_elsewhere, 0);

    // With ISO 8859-2 the fourth row and code 160 are blank; Windows-1250 fills them.
    EXPECT_EQ(InkInCells(iso, 128, 160), 0);
    EXPECT_GT(InkInCells(cp1250, 128, 159), 0);
    // The space and code 127 are blank in both.
    for (const session::Frame *frame : {&cp1250, &iso}) {
        EXPECT_EQ(InkInCells(*frame, 32, 32), 0);
        EXPECT_EQ(InkInCells(*frame, 127, 127), 0);
    }
}

TEST(BitmapFont, ExitEntryEndsTheProgram)
{
    const session::Result run = session::RunProgram("bitmap_font", "menu Wyjscie\nkey a");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{2});
    EXPECT_EQ(run.out, "");
}

} // namespace
