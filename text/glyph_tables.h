// The glyph tables of bitmap_font: one 8 x 16 bitmap font with the Polish letters, arranged
// twice, by the Windows-1250 code page and by ISO 8859-2. Both tables hold the same shape for
// the same character; they differ only in where a code page puts it.
#pragma once

#include <array>

const int GLYPH_WIDTH = 8;
const int GLYPH_HEIGHT = 16;
const int FIRST_CODE = 32;   // the tables start at the space
const int GLYPH_COUNT = 224; // codes 32 to 255

// One glyph in the layout glBitmap reads with an unpack alignment of 1: byte r is pixel row r
// counted from the bottom, and in each byte bit 7 is the leftmost pixel. Row 2 is the
// baseline; rows 0 and 1 hold descenders and ogoneks.
struct Glyph {
    unsigned char rows[GLYPH_HEIGHT];
};

// A table holds the glyph of code c at index c - FIRST_CODE.
using GlyphTable = std::array<Glyph, GLYPH_COUNT>;

extern const GlyphTable font_cp1250;
extern const GlyphTable font_iso8859_2;
