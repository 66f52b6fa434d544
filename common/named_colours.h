// The named colour table: 141 RGBA colours named by the CSS colour keywords, shared by the
// programs that take their scene and text colours from it. A program indexes the table with
// the enumerators below, e.g. glColor4fv(named_colours[Red]) or glColor3fv(named_colours[Navy]).
//
// The entries follow the keywords' alphabetical order with three departures: only the "gray"
// spellings are present (no "grey" twins), an extra white stands between Tomato and Turquoise
// (so every entry after Tomato sits one index later than in the plain list), and DarkSeaGreen
// is (143, 188, 139). Green is the half-intensity green (0, 128, 0); pure green is Lime.
//
// Gold, Silver and Turquoise are also material names (material_table.h); no program uses both
// tables, and a source that included both headers would not compile.
#pragma once

#include <GL/gl.h>

// clang-format off
enum NamedColour {
    AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure, Beige, Bisque, Black,     // 0-7
    BlanchedAlmond, Blue, BlueViolet, Brown, Burlywood, CadetBlue,              // 8-13
    Chartreuse, Chocolate, Coral, CornflowerBlue, Cornsilk, Crimson, Cyan,      // 14-20
    DarkBlue, DarkCyan, DarkGoldenrod, DarkGray, DarkGreen, DarkKhaki,          // 21-26
    DarkMagenta, DarkOliveGreen, DarkOrange, DarkOrchid, DarkRed, DarkSalmon,   // 27-32
    DarkSeaGreen, DarkSlateBlue, DarkSlateGray, DarkTurquoise, DarkViolet,      // 33-37
    DeepPink, DeepSkyBlue, DimGray, DodgerBlue, Firebrick, FloralWhite,         // 38-43
    ForestGreen, Fuchsia, Gainsboro, GhostWhite, Gold, Goldenrod, Gray,         // 44-50
    Green, GreenYellow, Honeydew, HotPink, IndianRed, Indigo, Ivory, Khaki,     // 51-58
    Lavender, LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral,    // 59-64
    LightCyan, LightGoldenrodYellow, LightGray, LightGreen, LightPink,          // 65-69
    LightSalmon, LightSeaGreen, LightSkyBlue, LightSlateGray, LightSteelBlue,   // 70-74
    LightYellow, Lime, LimeGreen, Linen, Magenta, Maroon, MediumAquamarine,     // 75-81
    MediumBlue, MediumOrchid, MediumPurple, MediumSeaGreen, MediumSlateBlue,    // 82-86
    MediumSpringGreen, MediumTurquoise, MediumVioletRed, MidnightBlue,          // 87-90
    MintCream, MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive,          // 91-97
    OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenrod, PaleGreen,             // 98-103
    PaleTurquoise, PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum,      // 104-110
    PowderBlue, Purple, Red, RosyBrown, RoyalBlue, SaddleBrown, Salmon,         // 111-117
    SandyBrown, SeaGreen, Seashell, Sienna, Silver, SkyBlue, SlateBlue,         // 118-124
    SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato,        // 125-132
    // The extra white has no keyword of its own; ExtraWhite keeps it apart from White (137).
    ExtraWhite,                                                                 // 133
    Turquoise, Violet, Wheat, White, WhiteSmoke, Yellow, YellowGreen,           // 134-140
    NAMED_COLOUR_COUNT                                                          // 141
};
// clang-format on

// Red, green, blue, alpha; each colour component is its 8-bit value / 255 rounded to six
// decimals, alpha is always 1. The bound is left open here so that the definition's own row
// count is checked against NAMED_COLOUR_COUNT where the rows are written.
extern const GLfloat named_colours[][4];
