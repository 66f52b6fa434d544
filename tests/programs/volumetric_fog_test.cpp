// volumetric_fog: the window, menus and overlay, the start-up check, the view keys, the
// zero-height reshape, and the fog itself. The program seeds its landscape with the calendar
// time; the session fixes that time, so the test knows the landscape from the terrain
// generator with the same seed and can find any vertex in the picture.
#include "fog/terrain.h"
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;
using test_helpers::SamePixels;

// The calendar time the session gives the program, and so its landscape's seed.
const unsigned TIME = 1700000000u;
const std::string FIXED_TIME = "time " + std::to_string(TIME) + "\n";

const int SIZE = 500; // the window, square

// The program's fog: grey 0.9, density 0.02, linear from 1 to 100, and the texel every
// fragment samples, (10, 150, 50).
const double FOG_GREY = 0.9;
const double TEXEL[3] = {10 / 255.0, 150 / 255.0, 50 / 255.0};
const Rgb FOG_COLOUR = {230, 230, 230}; // 0.9 * 255 = 229.5, rounded

const int LINEAR = 0x2601, EXP = 0x0800, EXP2 = 0x0801;

struct Mode {
    int value;
    const char *menu; // the script's menu step
    const char *line; // the overlay's second line
};
const Mode MODES[] = {
    {LINEAR, "menu Rodzaj mgly > GL_LINEAR", "GL_FOG_MODE = GL_LINEAR"},
    {EXP, "menu Rodzaj mgly > GL_EXP", "GL_FOG_MODE = GL_EXP"},
    {EXP2, "menu Rodzaj mgly > GL_EXP2", "GL_FOG_MODE = GL_EXP2"},
};

struct Hint {
    const char *menu;
    const char *line; // the overlay's first line
};
const Hint HINTS[] = {
    {"menu GL_FOG_HINT > GL_FASTEST", "GL_FOG_HINT = GL_FASTEST"},
    {"menu GL_FOG_HINT > GL_DONT_CARE", "GL_FOG_HINT = GL_DONT_CARE"},
    {"menu GL_FOG_HINT > GL_NICEST", "GL_FOG_HINT = GL_NICEST"},
};

// OpenGL's fog factor for the fog coordinate c: 1 is clear, 0 pure fog colour.
double FogFactor(int mode, double c)
{
    if (mode == LINEAR)
        return std::clamp((100.0 - c) / (100.0 - 1.0), 0.0, 1.0);
    if (mode == EXP)
        return std::exp(-0.02 * c);
    return std::exp(-(0.02 * c) * (0.02 * c));
}

std::string Repeat(const std::string &step, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += step + "\n";
    return script;
}

// Steps that move the view by `x` and `z` units from where it is, capturing no pixels on
// the way, and then draw one captured frame. (First in a script, "capture off" would also
// keep the first frame's pixels.)
std::string Move(double x, double z)
{
    const int sideways = static_cast<int>(std::lround(x / 0.5));
    const int forwards = static_cast<int>(std::lround(z / 0.5));
    return "capture off\n" +
           Repeat(sideways > 0 ? "special LEFT" : "special RIGHT", std::abs(sideways)) +
           Repeat(forwards > 0 ? "special UP" : "special DOWN", std::abs(forwards)) +
           "capture on\nredisplay 1\n";
}

// The steps that draw every hint with every mode: each choice draws one frame, twelve in all.
const size_t CHOICE_FRAMES = std::size(HINTS) * (1 + std::size(MODES));

std::string EveryHintAndMode()
{
    std::string script;
    for (const Hint &hint : HINTS) {
        script += std::string(hint.menu) + "\n";
        for (const Mode &mode : MODES)
            script += std::string(mode.menu) + "\n";
    }
    return script;
}

// Whether the two frames agree above the overlay's two lines.
bool SameScene(const Frame &a, const Frame &b)
{
    const size_t row = static_cast<size_t>(a.width) * 3;
    return a.pixels.size() == b.pixels.size() && !a.pixels.empty() &&
           std::equal(a.pixels.begin() + 32 * row, a.pixels.end(), b.pixels.begin() + 32 * row);
}

// ------------------------------------------------------------------- the landscape and view

float Height(int row, int col)
{
    return terrain_vertices[row * GRID_SIZE + col][1];
}

// Where the view offsets (view_x, view_z) put the eye: above column `col`, `depth` units in
// front of row `row`. The view then looks along that column.
struct Vantage {
    int row, col;
    double depth;
    double view_x, view_z;
    double pixel_y; // the vertex's window height; its x is the middle of the window, 250
};

Vantage Over(int row, int col, double depth)
{
    return {row,        col,         depth,
            50.0 - col, row - depth, SIZE / 2.0 * (1.0 + (Height(row, col) - 10.0) / depth)};
}

// Whether the eye of `v` sees its vertex: the line of sight runs in the vertical plane of
// the column, where the landscape's section is the polyline through the column's heights, and
// it must pass above every height in front of the vertex.
bool Sees(const Vantage &v)
{
    const double h = Height(v.row, v.col);
    for (int row = std::max(0, static_cast<int>(std::ceil(v.view_z))); row < v.row; ++row) {
        const double sight = 10.0 + (h - 10.0) * (row - v.view_z) / v.depth;
        if (sight < Height(row, v.col) + 0.2)
            return false;
    }
    return true;
}

// ----------------------------------------------------------------------------- measuring

// A vertex under the eye's column that shows in the picture with the pixels beside it on its
// own triangles: the pixels' fog is then the vertex's own.
struct Probe {
    int row;
    double pixel_y;
    double fog_coord;
};

// The probes of an eye above column `col` at view_z: vertices in the view, seen, not on a
// skyline (the land right behind rises above the line of sight) and with neighbours of
// nearly the same fog coordinate, so that half a pixel away the fog is still theirs.
std::vector<Probe> ProbesBelow(int col, double view_z)
{
    std::vector<Probe> probes;
    for (int row = 1; row < GRID_SIZE - 1; ++row) {
        const double depth = row - view_z;
        const double h = Height(row, col);
        if (depth < 1.0 || std::fabs(h - 10.0) > 0.9 * depth)
            continue;
        const Vantage v = Over(row, col, depth);
        if (!Sees(v) || Height(row + 1, col) < 10.0 + (h - 10.0) * (depth + 1.0) / depth + 0.2)
            continue;
        const int index = row * GRID_SIZE + col;
        const double c = terrain_fog_coords[index];
        bool smooth = true;
        for (int neighbour : {index - GRID_SIZE, index + GRID_SIZE})
            smooth = smooth && std::fabs(terrain_fog_coords[neighbour] - c) < 8.0;
        for (int side : {col - 1, col + 1})
            smooth = smooth && (side < 0 || side >= GRID_SIZE ||
                                std::fabs(terrain_fog_coords[index - col + side] - c) < 8.0);
        if (smooth)
            probes.push_back({row, v.pixel_y, c});
    }
    return probes;
}

// The fog factor that made a terrain pixel, from its colour alone. Each channel is
// f * L * texel + (1 - f) * 0.9, with one lighting factor L for all three (white light, white
// material): green minus red gives f * L, and red then gives f.
struct Measured {
    double fog_factor;
    double green_less_red, blue_less_red;
};

Measured Measure(Rgb pixel)
{
    const double r = pixel.r / 255.0, g = pixel.g / 255.0, b = pixel.b / 255.0;
    const double lit = (g - r) / (TEXEL[1] - TEXEL[0]);
    return {1.0 - (r - lit * TEXEL[0]) / FOG_GREY, g - r, b - r};
}

// The two pixels that touch a vertex drawn in the middle column at height y.
std::vector<Rgb> PixelsAt(const Frame &frame, double y)
{
    const int row = static_cast<int>(std::floor(y));
    return {frame.Pixel(SIZE / 2 - 1, row), frame.Pixel(SIZE / 2, row)};
}

int ModeOf(const Frame &frame)
{
    for (const Mode &mode : MODES) {
        if (frame.Lines().at(1) == mode.line)
            return mode.value;
    }
    return 0;
}

// At every probe the drawn fog factor is the equation's for the vertex's fog coordinate, and
// the colour has texel 0's proportions: blue - red is (50 - 10) / (150 - 10) of green - red.
// Returns how many probes were not pure fog.
int ExpectFogAtProbes(const Frame &frame, const std::vector<Probe> &probes)
{
    const int mode = ModeOf(frame);
    int clear = 0;
    for (const Probe &probe : probes) {
        const double expected = FogFactor(mode, probe.fog_coord);
        clear += expected > 0.1;
        for (Rgb pixel : PixelsAt(frame, probe.pixel_y)) {
            const Measured measured = Measure(pixel);
            EXPECT_NEAR(measured.fog_factor, expected, 0.03)
                << "row " << probe.row << ", fog coordinate " << probe.fog_coord << ", pixel "
                << pixel.r << " " << pixel.g << " " << pixel.b;
            EXPECT_NEAR(measured.blue_less_red, measured.green_less_red * 40.0 / 140.0, 2.5 / 255)
                << "row " << probe.row;
        }
    }
    return clear;
}

// ----------------------------------------------------------------------------------- tests

TEST(VolumetricFog, WindowMenusAndCallbacks)
{
    const Result run = RunProgram("volumetric_fog", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Mgla objetosciowa"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Mg\305\202a obj\304\231to\305\233ciowa");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // RGB, DOUBLE, DEPTH
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "special"}));

    // The option entries carry the OpenGL enumerants; the exit entry is 0.
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "GL_FOG_HINT");
    EXPECT_EQ(menu[1].label, "Rodzaj mgly");
    EXPECT_TRUE(menu[0].submenu && menu[1].submenu);
    EXPECT_EQ(menu[2].label, "Wyjscie");
    EXPECT_EQ(menu[2].value, 0);
    EXPECT_FALSE(menu[2].submenu);
    struct Entry {
        const char *label;
        int value;
    };
    const std::vector<std::pair<int, std::vector<Entry>>> submenus = {
        {menu[0].value, {{"GL_FASTEST", 0x1101}, {"GL_DONT_CARE", 0x1100}, {"GL_NICEST", 0x1102}}},
        {menu[1].value, {{"GL_LINEAR", LINEAR}, {"GL_EXP", EXP}, {"GL_EXP2", EXP2}}},
    };
    EXPECT_EQ(run.menus.size(), 3u);
    for (const auto &[id, entries] : submenus) {
        const std::vector<session::MenuEntry> &drawn = run.menus.at(id);
        ASSERT_EQ(drawn.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(drawn[i].label, entries[i].label);
            EXPECT_EQ(drawn[i].value, entries[i].value);
        }
    }
}

// The two lines at the bottom, in the 9 x 15 font. Nothing is switched off for them, so the
// bitmaps take the current colour, white, modulated by texel 0, through fog of coordinate
// 0 (factor 1 in every mode): (10, 150, 50).
TEST(VolumetricFog, OverlayAtStartUp)
{
    const Result run = RunProgram("volumetric_fog", FIXED_TIME);
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.Lines(), (Lines{"GL_FOG_HINT = GL_DONT_CARE", "GL_FOG_MODE = GL_LINEAR"}));
    for (size_t i = 0; i < frame.text.size(); ++i) {
        EXPECT_EQ(frame.text[i].font, "9_BY_15");
        EXPECT_TRUE(frame.text[i].valid);
        EXPECT_DOUBLE_EQ(frame.text[i].x, 2);
        EXPECT_DOUBLE_EQ(frame.text[i].y, 2 + 14 * static_cast<double>(i));
    }
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 240; ++x)
            green += session::Near(frame.Pixel(x, y), {10, 150, 50}, 1);
    EXPECT_GT(green, 400);
    EXPECT_EQ(frame.gl_error, 0u);
}

// A fog mode changes the landscape and the second line, a hint the first line; the three
// modes give three different pictures, and coming back to a mode gives its picture again.
TEST(VolumetricFog, MenuChoicesChangeThePictureAndTheirLine)
{
    std::string script = FIXED_TIME;
    for (const Mode &mode : {MODES[1], MODES[2], MODES[0]})
        script += std::string(mode.menu) + "\n";
    for (const Hint &hint : HINTS)
        script += std::string(hint.menu) + "\n";
    script += "menu_id 1\nmenu_id 2047\n"; // identifiers of no entry
    const Result run = RunProgram("volumetric_fog", script);
    ASSERT_TRUE(run.script_done) << run.ToString();

    const Frame &linear = run.FrameBefore(0);
    const Frame &exp = run.FrameBefore(1);
    const Frame &exp2 = run.FrameBefore(2);
    EXPECT_EQ(linear.Lines(), (Lines{"GL_FOG_HINT = GL_DONT_CARE", "GL_FOG_MODE = GL_LINEAR"}));
    EXPECT_EQ(exp.Lines(), (Lines{"GL_FOG_HINT = GL_DONT_CARE", "GL_FOG_MODE = GL_EXP"}));
    EXPECT_EQ(exp2.Lines(), (Lines{"GL_FOG_HINT = GL_DONT_CARE", "GL_FOG_MODE = GL_EXP2"}));
    EXPECT_FALSE(SameScene(linear, exp));
    EXPECT_FALSE(SameScene(linear, exp2));
    EXPECT_FALSE(SameScene(exp, exp2));
    EXPECT_TRUE(SamePixels(run.FrameBefore(3), linear));

    for (size_t i = 0; i < std::size(HINTS); ++i) {
        const Frame &frame = run.FrameBefore(4 + i);
        EXPECT_EQ(frame.Lines(), (Lines{HINTS[i].line, "GL_FOG_MODE = GL_LINEAR"}));
    }
    // The identifiers of no entry draw nothing.
    EXPECT_EQ(run.steps.at(6).first_frame, run.frames.size());
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u);
}

// Only the arrow keys and the menu act: letters, "+", "-" and drags reach no callback.
TEST(VolumetricFog, LettersPlusMinusAndDragsChangeNothing)
{
    const Result run =
        RunProgram("volumetric_fog", FIXED_TIME + "key a\nkey +\nkey -\nkey Z\nkey 27\n"
                                                  "drag 100 100 400 300 5\n"
                                                  "press middle 250 250\nmove 10 10\n"
                                                  "release middle 10 10\nredisplay 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.steps.at(0).first_frame, run.frames.size() - 1); // only the redisplay drew
    EXPECT_TRUE(SamePixels(run.LastFrame(), run.FrameBefore(0)));
}

// Half a unit a press, without limit: far enough forwards the eye has passed the back edge
// and sees only fog-coloured sky; the same number of presses back restores the picture.
TEST(VolumetricFog, ArrowKeysMoveTheViewWithoutLimit)
{
    const Result run = RunProgram("volumetric_fog", FIXED_TIME + "pump\n" + Move(3, 0) +
                                                        Move(-3, 0) + Move(0, 110) + Move(0, -110));
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The frame each move ends with.
    std::vector<const Frame *> moved;
    for (const Frame &frame : run.frames) {
        if (!frame.pixels.empty() && frame.index > run.FrameBefore(0).index)
            moved.push_back(&frame);
    }
    ASSERT_EQ(moved.size(), 4u);
    const Frame &start = run.FrameBefore(0);
    EXPECT_FALSE(SameScene(*moved[0], start));
    EXPECT_TRUE(SamePixels(*moved[1], start));
    EXPECT_TRUE(SamePixels(*moved[3], start));

    const Frame &beyond = *moved[2];
    int other = 0;
    for (int y = 32; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            other += !session::Near(beyond.Pixel(x, y), FOG_COLOUR, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(beyond.Lines(), start.Lines());
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u);
}

// A window of no height has no aspect ratio: no infinite or NaN aspect reaches GLU, the
// program goes on, and once the window has a height again it draws as before.
TEST(VolumetricFog, ZeroHeightReshapeKeepsRunningAndDrawsAgain)
{
    const Result run = RunProgram("volumetric_fog", FIXED_TIME + "reshape 500 0\nreshape 0 0\n"
                                                                 "reshape 0 500\nreshape 500 500\n"
                                                                 "resize 400 200");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.out, "");
    for (const session::Perspective &perspective : run.perspectives)
        EXPECT_TRUE(std::isfinite(perspective.aspect)) << perspective.aspect;
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    EXPECT_EQ(run.FrameBefore(1).Lines(), run.FrameBefore(0).Lines());
    EXPECT_TRUE(SamePixels(run.FrameBefore(4), run.FrameBefore(0)));

    // The window's own reshape: 90 degrees high, as wide as the window's shape.
    ASSERT_FALSE(run.perspectives.empty());
    const session::Perspective &wide = run.perspectives.back();
    EXPECT_DOUBLE_EQ(wide.fovy, 90.0);
    EXPECT_DOUBLE_EQ(wide.aspect, 2.0);
    EXPECT_DOUBLE_EQ(wide.z_near, 1.0);
    EXPECT_DOUBLE_EQ(wide.z_far, 200.0);
    EXPECT_EQ(run.LastFrame().width, 400);
}

// Both features are core from 1.4; before that each needs its extension, the window position
// checked first, so an implementation that lacks both reports only that one. An entry point
// the loader cannot find counts as missing.
TEST(VolumetricFog, StartUpCheck)
{
    const char *no_window_pos = "Brak rozszerzenia ARB_window_pos!\n";
    const char *no_fog_coord = "Brak rozszerzenia EXT_fog_coord!\n";
    const char *bad_version = "B\305\202\304\231dny format wersji OpenGL\n";
    const char *no_extensions = "remove_extension GL_ARB_window_pos\n"
                                "remove_extension GL_EXT_fog_coord\n";
    struct Case {
        const char *name;
        std::string setup;
        const char *message; // null: the program runs
    };
    const Case cases[] = {
        {"1.4 without the extensions takes the core path",
         std::string("gl_version 1.4\n") + no_extensions +
             "null_proc glWindowPos2iARB\nnull_proc glFogCoordPointerEXT",
         nullptr},
        {"1.3 with both extensions takes the extension path",
         "gl_version 1.3.1 Vendor\nnull_proc glWindowPos2i\nnull_proc glFogCoordPointer", nullptr},
        {"1.3 without either", std::string("gl_version 1.3\n") + no_extensions, no_window_pos},
        {"1.3 without the window position", "gl_version 1.3\nremove_extension GL_ARB_window_pos",
         no_window_pos},
        {"1.3 without the fog coordinate", "gl_version 1.3\nremove_extension GL_EXT_fog_coord",
         no_fog_coord},
        {"no address for the core window position", "null_proc glWindowPos2i", no_window_pos},
        {"no address for the core fog coordinate pointer", "null_proc glFogCoordPointer",
         no_fog_coord},
        {"no address for the extension's fog coordinate pointer",
         "gl_version 1.3\nnull_proc glFogCoordPointerEXT", no_fog_coord},
        {"a version that does not start with digits", "gl_version Mesa 4.5", bad_version},
    };
    const Result core = RunProgram("volumetric_fog", FIXED_TIME);
    ASSERT_TRUE(core.script_done) << core.ToString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("volumetric_fog", FIXED_TIME + c.setup);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0);
        if (c.message == nullptr) {
            EXPECT_TRUE(run.script_done) << run.ToString();
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(SamePixels(run.LastFrame(), core.LastFrame()));
        } else {
            EXPECT_EQ(run.out, c.message);
            EXPECT_FALSE(run.reached_main_loop);
            EXPECT_TRUE(run.frames.empty());
        }
    }
}

TEST(VolumetricFog, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("volumetric_fog", "menu Wyjscie\nspecial UP");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{0});
    EXPECT_EQ(run.out, "");
}

// The landscape follows the calendar time: the same time, the same picture.
TEST(VolumetricFog, LandscapeIsSeededWithTheTime)
{
    const Result first = RunProgram("volumetric_fog", FIXED_TIME);
    const Result again = RunProgram("volumetric_fog", FIXED_TIME);
    const Result later = RunProgram("volumetric_fog", "time " + std::to_string(TIME + 1));
    ASSERT_TRUE(first.script_done && again.script_done && later.script_done);
    EXPECT_TRUE(SamePixels(first.LastFrame(), again.LastFrame()));
    EXPECT_FALSE(SameScene(first.LastFrame(), later.LastFrame()));
}

// Each vertex's fog comes from its own fog coordinate, by the equation of the chosen mode
// and whatever the hint, at the vertices straight ahead of the starting view.
TEST(VolumetricFog, FogFollowsEachVertexsFogCoordinate)
{
    GenerateTerrainFromSeed(TIME);
    const std::vector<Probe> probes = ProbesBelow(50, 0.0);
    ASSERT_GE(probes.size(), 5u);
    const Result run = RunProgram("volumetric_fog", FIXED_TIME + EveryHintAndMode());
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), CHOICE_FRAMES);
    for (size_t i = run.frames.size() - CHOICE_FRAMES; i < run.frames.size(); ++i) {
        const Frame &frame = run.frames[i];
        SCOPED_TRACE(frame.Lines().at(0) + ", " + frame.Lines().at(1));
        EXPECT_GE(ExpectFogAtProbes(frame, probes), 3);
    }
}

// The lowest vertex's fog coordinate is bounded at 1e6 plus its row: pure fog colour in every
// mode and under every hint. The view is moved over its column, close enough that the line
// of sight clears the land in front; the probes of the same column show that the picture is
// the one expected.
TEST(VolumetricFog, LowestVertexIsPureFogColourInEveryMode)
{
    GenerateTerrainFromSeed(TIME);
    const float(*lowest)[4] =
        std::min_element(std::begin(terrain_vertices), std::end(terrain_vertices),
                         [](const float *a, const float *b) { return a[1] < b[1]; });
    const int index = static_cast<int>(lowest - terrain_vertices);
    const int row = index / GRID_SIZE, col = index % GRID_SIZE;
    Vantage vantage = Over(row, col, std::ceil(10.0 - (*lowest)[1]) + 1.0);
    while (!Sees(vantage) && vantage.depth < 40.0)
        vantage = Over(row, col, vantage.depth + 0.5);
    ASSERT_TRUE(Sees(vantage)) << "vertex (" << row << ", " << col << ")";
    const std::vector<Probe> probes = ProbesBelow(col, vantage.view_z);

    const Result run = RunProgram(
        "volumetric_fog", FIXED_TIME + Move(vantage.view_x, vantage.view_z) + EveryHintAndMode());
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), CHOICE_FRAMES);
    for (size_t i = run.frames.size() - CHOICE_FRAMES; i < run.frames.size(); ++i) {
        const Frame &frame = run.frames[i];
        SCOPED_TRACE(frame.Lines().at(0) + ", " + frame.Lines().at(1));
        for (Rgb pixel : PixelsAt(frame, vantage.pixel_y))
            EXPECT_TRUE(session::Near(pixel, FOG_COLOUR, 1))
                << pixel.r << " " << pixel.g << " " << pixel.b;
        EXPECT_GE(ExpectFogAtProbes(frame, probes), 1);
    }
}

} // namespace
