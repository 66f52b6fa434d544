// The glyph tables of bitmap_font: the glyphs whose bytes are fixed, the cell layout, the blank
// codes of each table, the codes where the two tables differ, and one shape per character
// across both tables.
#include "text/glyph_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::array<unsigned char, GLYPH_HEIGHT>;

// Finds a code's record by its offset from FIRST_CODE, through the checked at(), so a code outside
// the table throws instead of reading past it.
const Glyph &At(const GlyphTable &table, int code)
{
    return table.at(static_cast<size_t>(code - FIRST_CODE));
}

// Copies the GLYPH_HEIGHT row bytes into a std::array, which compares with == and <, so glyphs can
// be checked against each other, kept in a std::set and printed in failure messages.
Bytes BytesOf(const Glyph &glyph)
{
    Bytes bytes;
    std::copy(glyph.rows, glyph.rows + GLYPH_HEIGHT, bytes.begin());
    return bytes;
}

// A glyph whose rows are all zero draws nothing; the blank-code test collects exactly these, and
// the cross-table test skips them.
bool Blank(const Glyph &glyph)
{
    return std::all_of(glyph.rows, glyph.rows + GLYPH_HEIGHT,
                       [](unsigned char b) { return b == 0; });
}

// Both ends are included, and a range with from greater than to counts as blank.
bool RowsBlank(const Glyph &glyph, int from, int to)
{
    for (int row = from; row <= to; ++row) {
        if (glyph.rows[row] != 0)
            return false;
    }
    return true;
}

// Formats a code as at least two hex digits, e.g. 0xa1, for failure messages; eight chars hold
// "0x", the digits of any code here and the NUL.
std::string Hex(int code)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", code);
    return text;
}

// Codes from `first` to `last`, both included.
std::set<int> Range(int first, int last)
{
    // Gives an empty set when first is greater than last.
    std::set<int> codes;
    for (int code = first; code <= last; ++code)
        codes.insert(code);
    return codes;
}

// A character whose glyph is fixed byte for byte, given by its Windows-1250 code and its rows from
// row 0, the bottom, upwards.
struct Telling {
    const char *character;
    int code; // in Windows-1250
    Bytes bytes;
};

// Each Polish letter sits beside its base letter: Ą repeats A except rows 0 and 1 (0x03, 0x04),
// which A leaves blank, and Ó puts its accent in rows 14 and 15.
const Telling TELLING[] = {
    {"A",
     0x41,
     {0x00, 0x00, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x24, 0x24, 0x18, 0x00, 0x00, 0x00,
      0x00}},
    {"a",
     0x61,
     {0x00, 0x00, 0x3a, 0x46, 0x42, 0x42, 0x3e, 0x02, 0x42, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00}},
    {"g",
     0x67,
     {0x3c, 0x42, 0x42, 0x3c, 0x20, 0x38, 0x44, 0x44, 0x44, 0x3a, 0x02, 0x00, 0x00, 0x00, 0x00,
      0x00}},
    {"0",
     0x30,
     {0x00, 0x00, 0x18, 0x24, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00,
      0x00}},
    {"Ą",
     0xa5,
     {0x03, 0x04, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x42, 0x42, 0x24, 0x24, 0x18, 0x00, 0x00, 0x00,
      0x00}},
    {"ą",
     0xb9,
     {0x03, 0x04, 0x3a, 0x46, 0x42, 0x42, 0x3e, 0x02, 0x42, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00}},
    {"Ę",
     0xca,
     {0x06, 0x08, 0x7e, 0x40, 0x40, 0x40, 0x40, 0x7c, 0x40, 0x40, 0x40, 0x7e, 0x00, 0x00, 0x00,
      0x00}},
    {"ę",
     0xea,
     {0x0c, 0x10, 0x3c, 0x42, 0x40, 0x40, 0x7e, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00}},
    {"Ł",
     0xa3,
     {0x00, 0x00, 0x7e, 0x40, 0x40, 0x40, 0xc0, 0x60, 0x50, 0x48, 0x40, 0x40, 0x00, 0x00, 0x00,
      0x00}},
    {"ł",
     0xb3,
     {0x00, 0x00, 0x3e, 0x08, 0x08, 0x08, 0x28, 0x18, 0x0c, 0x0a, 0x08, 0x18, 0x00, 0x00, 0x00,
      0x00}},
    {"Ó",
     0xd3,
     {0x00, 0x00, 0x3c, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x30,
      0x0c}},
    {"ó",
     0xf3,
     {0x00, 0x00, 0x3c, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x30, 0x0c, 0x00,
      0x00}},
    {"Ś",
     0x8c,
     {0x00, 0x00, 0x3c, 0x42, 0x42, 0x02, 0x0c, 0x30, 0x40, 0x42, 0x42, 0x3c, 0x00, 0x00, 0x30,
      0x0c}},
    {"ś",
     0x9c,
     {0x00, 0x00, 0x3c, 0x42, 0x42, 0x0c, 0x30, 0x40, 0x42, 0x3c, 0x00, 0x00, 0x30, 0x0c, 0x00,
      0x00}},
    {"Ż",
     0xaf,
     {0x00, 0x00, 0x7e, 0x40, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x02, 0x7e, 0x00, 0x00, 0x10,
      0x10}},
    {"ż",
     0xbf,
     {0x00, 0x00, 0x7e, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x7e, 0x00, 0x00, 0x10, 0x10, 0x00,
      0x00}},
    {"Ń",
     0xd1,
     {0x00, 0x00, 0x42, 0x46, 0x46, 0x4a, 0x4a, 0x52, 0x52, 0x62, 0x62, 0x42, 0x00, 0x00, 0x30,
      0x0c}},
    {"ń",
     0xf1,
     {0x00, 0x00, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x62, 0x5c, 0x00, 0x00, 0x30, 0x0c, 0x00,
      0x00}},
};

TEST(GlyphTables, HoldTheFixedGlyphsByteForByte)
{
    // 224 records of 16 bytes means each glyph is its 16 row bytes with nothing else and no
    // padding.
    static_assert(sizeof(GlyphTable) == 224 * 16, "a table is 224 records of 16 bytes");
    for (const Telling &telling : TELLING)
        EXPECT_EQ(BytesOf(At(font_cp1250, telling.code)), telling.bytes) << telling.character;
}

// The ISO 8859-2 codes whose character Windows-1250 keeps elsewhere, with its code there. Every
// other character stands at the same code in both.
struct Moved {
    // The character's code in ISO 8859-2 and in Windows-1250.
    int iso, cp1250;
    const char *character;
};

// The 15 characters at different codes in the two encodings; ISO codes missing from this list keep
// the same code in Windows-1250.
const Moved MOVED[] = {
    {0xa1, 0xa5, "Ą"}, {0xa5, 0xbc, "Ľ"}, {0xa6, 0x8c, "Ś"}, {0xa9, 0x8a, "Š"}, {0xab, 0x8d, "Ť"},
    {0xac, 0x8f, "Ź"}, {0xae, 0x8e, "Ž"}, {0xb1, 0xb9, "ą"}, {0xb5, 0xbe, "ľ"}, {0xb6, 0x9c, "ś"},
    {0xb7, 0xa1, "ˇ"}, {0xb9, 0x9a, "š"}, {0xbb, 0x9d, "ť"}, {0xbc, 0x9f, "ź"}, {0xbe, 0x9e, "ž"},
};

// Each non-blank ISO 8859-2 glyph is compared with the Windows-1250 glyph of the same character,
// and the distinct shapes are counted along the way.
TEST(GlyphTables, GiveACharacterTheSameGlyphInBothArrangements)
{
    std::set<Bytes> distinct;
    for (int code = FIRST_CODE; code < FIRST_CODE + GLYPH_COUNT; ++code) {
        const Glyph &iso = At(font_iso8859_2, code);
        if (Blank(iso))
            continue;
        // A code keeps its number unless MOVED lists it, so ISO 0xa1 is compared with Windows-1250
        // 0xa5.
        int cp1250 = code;
        for (const Moved &moved : MOVED) {
            if (moved.iso == code)
                cp1250 = moved.cp1250;
        }
        EXPECT_EQ(BytesOf(iso), BytesOf(At(font_cp1250, cp1250))) << "ISO 8859-2 " << Hex(code);
        distinct.insert(BytesOf(iso));
    }
    // The soft hyphen (0xad) is the only character drawn with another's glyph, the hyphen's.
    EXPECT_EQ(distinct.size(), 188u);
    EXPECT_EQ(BytesOf(At(font_iso8859_2, 0xad)), BytesOf(At(font_iso8859_2, '-')));
}

TEST(GlyphTables, ReuseTheHyphenAndCommaForTheEmDashAndLowQuote)
{
    // The em dash (0x97) and the low quote (0x82) are drawn with the hyphen's and the comma's
    // glyphs, while the en dash (0x96) has its own.
    EXPECT_EQ(BytesOf(At(font_cp1250, 0x97)), BytesOf(At(font_cp1250, '-')));
    EXPECT_EQ(BytesOf(At(font_cp1250, 0x82)), BytesOf(At(font_cp1250, ',')));
    EXPECT_NE(BytesOf(At(font_cp1250, 0x96)), BytesOf(At(font_cp1250, '-'))) << "en dash";
}

TEST(GlyphTables, LeaveExactlyTheListedCodesBlank)
{
    // Each table with the exact set of codes expected to draw nothing.
    struct Case {
        const char *name;
        const GlyphTable &table;
        std::set<int> blank;
    };
    // ISO 8859-2 leaves 0x80 to 0x9f to control codes, and 0xa0 is the no-break space, so all 33
    // are blank, along with space and 0x7f.
    std::set<int> iso_blank = Range(0x80, 0xa0);
    iso_blank.insert({0x20, 0x7f});
    const Case cases[] = {
        {"Windows-1250", font_cp1250, {0x20, 0x7f, 0x81, 0x83, 0x88, 0x90, 0x98, 0xa0, 0xac}},
        {"ISO 8859-2", font_iso8859_2, iso_blank},
    };
    for (const Case &c : cases) {
        std::set<int> blank;
        for (int code = FIRST_CODE; code < FIRST_CODE + GLYPH_COUNT; ++code) {
            if (Blank(At(c.table, code)))
                blank.insert(code);
        }
        EXPECT_EQ(blank, c.blank) << c.name;
    }
}

TEST(GlyphTables, DifferAtExactlyTheCodesWhereTheCodePagesDiffer)
{
    // Single codes where the two tables disagree; the ranges below add 28 more, skipping 0x88 and
    // 0x98.
    std::set<int> expected = {0x80, 0x82, 0xa1, 0xa5, 0xa6, 0xa9, 0xab,
                              0xac, 0xae, 0xb1, 0xb9, 0xbb, 0xbc, 0xbe};
    for (const std::set<int> &range : {Range(0x84, 0x87), Range(0x89, 0x8f), Range(0x91, 0x97),
                                       Range(0x99, 0x9f), Range(0xb5, 0xb7)})
        expected.insert(range.begin(), range.end());
    // Checks the hand-made list against its expected size before the tables are compared with it.
    ASSERT_EQ(expected.size(), 42u);

    std::set<int> differing;
    for (int code = FIRST_CODE; code < FIRST_CODE + GLYPH_COUNT; ++code) {
        if (BytesOf(At(font_cp1250, code)) != BytesOf(At(font_iso8859_2, code)))
            differing.insert(code);
    }
    EXPECT_EQ(differing, expected);
}

// The rows a glyph uses: the lowest and highest non-blank rows.
struct Span {
    int bottom, top;
    bool operator==(const Span &other) const
    {
        return bottom == other.bottom && top == other.top;
    }
};

std::ostream &operator<<(std::ostream &out, const Span &span)
{
    return out << "rows " << span.bottom << " to " << span.top;
}

Span SpanOf(const Glyph &glyph)
{
    // Starts inverted so the first non-blank row sets both ends.
    Span span = {GLYPH_HEIGHT, -1};
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
        if (glyph.rows[row] != 0) {
            span.bottom = std::min(span.bottom, row);
            span.top = std::max(span.top, row);
        }
    }
    return span;
}

TEST(GlyphTables, SetTheLettersAndDigitsOnTheBaseline)
{
    struct Case {
        const char *characters;
        Span span;
    };
    // Capitals and digits fill rows 2 to 11, short lowercase letters 2 to 9 and ascenders reach
    // 12.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {2, 11}},
        {"acemnorsuvwxz", {2, 9}},
        {"bdfh", {2, 12}},
        {"gjpqy", {0, -1}}, // descenders reach row 0; the top varies
    };
    for (const Case &c : cases) {
        for (const char *p = c.characters; *p != '\0'; ++p) {
            const Glyph &glyph = At(font_cp1250, *p);
            Span span = SpanOf(glyph);
            // A negative expected top marks a case where only the bottom row is compared.
            if (c.span.top < 0)
                span.top = -1;
            EXPECT_EQ(span, c.span) << "'" << *p << "'";
        }
    }
    // Letters and digits keep off the outer columns.
    for (int code = FIRST_CODE; code < 0x7f; ++code) {
        // Only letters and digits from FIRST_CODE up to 0x7e are checked.
        if (!std::isalnum(code))
            continue;
        // 0x81 picks the first and last bits of the 8-pixel row, so any set outer pixel fails.
        for (unsigned char row : At(font_cp1250, code).rows)
            EXPECT_EQ(row & 0x81, 0) << "'" << static_cast<char>(code) << "'";
    }
}

TEST(GlyphTables, DrawEachPolishLetterAsItsBaseLetterWithTheMark)
{
    struct Case {
        const char *character;
        int code; // in Windows-1250
        char base;
        int mark_bottom, mark_top; // the rows the mark takes
    };
    // The mark rows: ogoneks take rows 0 and 1, accents and dots 14 and 15 on capitals and 12 and
    // 13 on lowercase letters.
    const Case cases[] = {
        {"Ą", 0xa5, 'A', 0, 1},   {"ą", 0xb9, 'a', 0, 1},   {"Ę", 0xca, 'E', 0, 1},
        {"ę", 0xea, 'e', 0, 1},   {"Ć", 0xc6, 'C', 14, 15}, {"ć", 0xe6, 'c', 12, 13},
        {"Ń", 0xd1, 'N', 14, 15}, {"ń", 0xf1, 'n', 12, 13}, {"Ó", 0xd3, 'O', 14, 15},
        {"ó", 0xf3, 'o', 12, 13}, {"Ś", 0x8c, 'S', 14, 15}, {"ś", 0x9c, 's', 12, 13},
        {"Ź", 0x8f, 'Z', 14, 15}, {"ź", 0x9f, 'z', 12, 13}, {"Ż", 0xaf, 'Z', 14, 15},
        {"ż", 0xbf, 'z', 12, 13},
    };
    for (const Case &c : cases) {
        const Glyph &letter = At(font_cp1250, c.code);
        const Glyph &base = At(font_cp1250, c.base);
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            // Outside the mark the letter must match its base row for row; inside it, each row
            // must draw something.
            const bool in_mark = row >= c.mark_bottom && row <= c.mark_top;
            if (in_mark)
                EXPECT_NE(letter.rows[row], 0) << c.character << " row " << row;
            else
                EXPECT_EQ(letter.rows[row], base.rows[row]) << c.character << " row " << row;
        }
        // The base letter must leave the mark's rows empty, so the mark adds pixels rather than
        // overwriting them: o's shape ends at row 9, leaving ó's rows 12 and 13 free.
        EXPECT_TRUE(RowsBlank(base, c.mark_bottom, c.mark_top)) << c.base;
    }
}

} // namespace
