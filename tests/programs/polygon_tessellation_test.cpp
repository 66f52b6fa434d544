#include "reliability.h"
#include "session.h"
#include "test_helpers.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::PixelsOf;
using Lines = std::vector<std::string>;

const Rgb WHITE = {255, 255, 255};
const Rgb GREEN = {0, 255, 0};
const Rgb BLACK = {0, 0, 0};

const int HEIGHT =
    500; // the window's height: clicks are given from its top, vertices from its foot

const char *const BOUNDARY_TOGGLE = "menu GLU_TESS_BOUNDARY_ONLY: GL_TRUE/GL_FALSE\n";
const char *const DELETE_VERTICES = "menu Usun wierzcholki\n";

// A left click at (x, y) from the window's lower-left corner.
std::string Click(int x, int y)
{
    return "click left " + std::to_string(x) + " " + std::to_string(HEIGHT - y) + "\n";
}

// The triangle (100, 100), (400, 100), (250, 400).
const std::string TRIANGLE = Click(100, 100) + Click(400, 100) + Click(250, 400);

// The star polygon {points/step} round (250, 250), entered in one stroke: the corners of a
// regular polygon of `points` corners, every `step`-th in turn, counter-clockwise from the
// top. Every edge crosses 2 * (step - 1) others.
std::string Star(int points, int step, double radius)
{
    std::string clicks;
    for (int i = 0; i < points; ++i) {
        const double angle = M_PI / 2 + 2 * M_PI * ((i * step) % points) / points;
        clicks += Click(static_cast<int>(std::lround(250 + radius * std::cos(angle))),
                        static_cast<int>(std::lround(250 + radius * std::sin(angle))));
    }
    return clicks;
}

std::string Winding(const char *rule)
{
    return std::string("menu GLU_TESS_WINDING_RULE > ") + rule + "\n";
}

// The text at a raster position, or "" where there is none.
std::string TextAt(const Frame &frame, double x, double y)
{
    for (const session::TextLine &line : frame.text) {
        if (line.x == x && line.y == y && line.valid && line.font == "9_BY_15")
            return line.text;
    }
    return "";
}

// Whether any pixel of the column x between rows y0 and y1 has the colour.
bool ColumnHas(const Frame &frame, int x, int y0, int y1, Rgb colour)
{
    for (int y = y0; y <= y1; ++y) {
        if (session::Near(frame.Pixel(x, y), colour, 0))
            return true;
    }
    return false;
}

TEST(PolygonTessellation, WindowAndMenus)
{
    const Result run = RunProgram("polygon_tessellation", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Podzial wielokat\363w"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Podzia\305\202 wielok\304\205t\303\263w");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "mouse"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].label, "GLU_TESS_WINDING_RULE");
    EXPECT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "GLU_TESS_BOUNDARY_ONLY: GL_TRUE/GL_FALSE");
    EXPECT_EQ(menu[1].value, 100141);
    EXPECT_EQ(menu[2].label, "Usun wierzcholki");
    EXPECT_EQ(menu[2].value, 0);
    EXPECT_EQ(menu[3].label, "Wyjscie");
    EXPECT_EQ(menu[3].value, 1);
    const std::vector<session::MenuEntry> &rules = run.menus.at(menu[0].value);
    const Lines names = {"GLU_TESS_WINDING_ODD", "GLU_TESS_WINDING_NONZERO",
                         "GLU_TESS_WINDING_POSITIVE", "GLU_TESS_WINDING_NEGATIVE",
                         "GLU_TESS_WINDING_ABS_GEQ_TWO"};
    ASSERT_EQ(rules.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rules[i].label, names[i]);
        EXPECT_EQ(rules[i].value, 100130 + static_cast<int>(i));
    }
}

TEST(PolygonTessellation, StartsWithNoPrimitiveLine)
{
    const Result run = RunProgram("polygon_tessellation", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.Lines(), (Lines{"GLU_TESS_BOUNDARY_ONLY = GL_FALSE",
                                    "GLU_TESS_WINDING_RULE = GLU_TESS_WINDING_ODD"}));
    EXPECT_EQ(TextAt(frame, 2, 16), "GLU_TESS_BOUNDARY_ONLY = GL_FALSE");
    EXPECT_EQ(TextAt(frame, 2, 30), "GLU_TESS_WINDING_RULE = GLU_TESS_WINDING_ODD");
    EXPECT_EQ(PixelsOf(frame, GREEN).count, 0);
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(PolygonTessellation, FillsAClickedTriangleAndNumbersItsVertices)
{
    const Result run = RunProgram("polygon_tessellation", TRIANGLE);
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.frames.size(), run.steps[0].first_frame + 3); // one a click

    // One and two vertices: no primitive yet, only numbers and a black segment.
    const Frame &one = run.FrameBefore(1);
    EXPECT_EQ(one.Lines(), (Lines{"1", "GLU_TESS_BOUNDARY_ONLY = GL_FALSE",
                                  "GLU_TESS_WINDING_RULE = GLU_TESS_WINDING_ODD"}));
    const Frame &two = run.FrameBefore(2);
    EXPECT_EQ(TextAt(two, 402, 102), "2");
    EXPECT_TRUE(ColumnHas(two, 250, 99, 101, BLACK));
    EXPECT_EQ(PixelsOf(two, GREEN).count, 0);

    const Frame &frame = run.LastFrame();
    EXPECT_EQ(TextAt(frame, 102, 102), "1");
    EXPECT_EQ(TextAt(frame, 402, 102), "2");
    EXPECT_EQ(TextAt(frame, 252, 402), "3");
    EXPECT_EQ(TextAt(frame, 2, 2).rfind("GLU_TESS_BEGIN = GL_TRIANGLE", 0), 0u)
        << TextAt(frame, 2, 2);
    EXPECT_EQ(frame.text.size(), 6u);
    EXPECT_TRUE(session::Near(frame.Pixel(250, 200), GREEN, 0));
    EXPECT_TRUE(session::Near(frame.Pixel(150, 300), WHITE, 0)); // outside the left edge
    // The black outline over the green edges.
    EXPECT_TRUE(ColumnHas(frame, 250, 99, 101, BLACK));
    const test_helpers::Extent green = PixelsOf(frame, GREEN);
    // Black outline pixels cover the green at the edges, most at the sharp top corner.
    EXPECT_NEAR(green.left, 100, 2);
    EXPECT_NEAR(green.right, 400, 2);
    EXPECT_NEAR(green.bottom, 100, 2);
    EXPECT_NEAR(green.top, 400, 4);
    EXPECT_EQ(frame.gl_error, 0u);
}

// The type of the last primitive GLU's own tessellator begins for a polygon, with the
// program's properties left at their defaults.
GLenum last_primitive_type = 0;

void APIENTRY RecordBegin(GLenum type)
{
    last_primitive_type = type;
}

void APIENTRY IgnoreVertex(void *) {}

void APIENTRY IgnoreEnd() {}

GLenum LastPrimitiveType(std::vector<std::array<GLdouble, 3>> polygon)
{
    last_primitive_type = 0;
    GLUtesselator *tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(RecordBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(IgnoreVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(IgnoreEnd));
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (std::array<GLdouble, 3> &point : polygon)
        gluTessVertex(tess, point.data(), point.data());
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return last_primitive_type;
}

// The primitive line names the type the tessellator began last, whole: a polygon of each kind
// that it emits, as GLU tessellates the same vertices here.
TEST(PolygonTessellation, PrimitiveLineNamesTheTypeBegunLast)
{
    struct Case {
        const char *name;
        std::vector<std::array<GLdouble, 3>> polygon;
    };
    const Case cases[] = {
        {"a convex square", {{100, 100, 0}, {400, 100, 0}, {400, 400, 0}, {100, 400, 0}}},
        {"a triangle", {{100, 100, 0}, {400, 100, 0}, {250, 400, 0}}},
        {"an arch",
         {{100, 100, 0},
          {150, 100, 0},
          {150, 300, 0},
          {350, 300, 0},
          {350, 100, 0},
          {400, 100, 0},
          {400, 350, 0},
          {100, 350, 0}}},
    };
    std::set<GLenum> types;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GLenum type = LastPrimitiveType(c.polygon);
        types.insert(type);
        const char *name = type == GL_TRIANGLE_FAN     ? "GL_TRIANGLE_FAN"
                           : type == GL_TRIANGLE_STRIP ? "GL_TRIANGLE_STRIP"
                           : type == GL_TRIANGLES      ? "GL_TRIANGLES"
                                                       : "another type";
        std::string clicks;
        for (const std::array<GLdouble, 3> &point : c.polygon)
            clicks += Click(static_cast<int>(point[0]), static_cast<int>(point[1]));
        const Result run = RunProgram("polygon_tessellation", clicks);
        ASSERT_TRUE(run.script_done) << run.ToString();
        EXPECT_EQ(TextAt(run.LastFrame(), 2, 2), std::string("GLU_TESS_BEGIN = ") + name);
    }
    EXPECT_EQ(types, (std::set<GLenum>{GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_TRIANGLES}));
}

TEST(PolygonTessellation, StarCentreFollowsTheWindingRule)
{
    // The star {5/2}, entered counter-clockwise: its arms wind once round, its centre twice.
    struct Case {
        const char *rule;
        bool centre_filled, arm_filled;
    };
    const Case cases[] = {
        {"GLU_TESS_WINDING_ODD", false, true},         {"GLU_TESS_WINDING_NONZERO", true, true},
        {"GLU_TESS_WINDING_POSITIVE", true, true},     {"GLU_TESS_WINDING_NEGATIVE", false, false},
        {"GLU_TESS_WINDING_ABS_GEQ_TWO", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const Result run = RunProgram("polygon_tessellation", Star(5, 2, 200) + Winding(c.rule));
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &frame = run.LastFrame();
        EXPECT_EQ(TextAt(frame, 2, 30), std::string("GLU_TESS_WINDING_RULE = ") + c.rule);
        EXPECT_TRUE(session::Near(frame.Pixel(250, 250), c.centre_filled ? GREEN : WHITE, 0));
        // In the top arm, between the tip at (250, 450) and the centre pentagon.
        EXPECT_TRUE(session::Near(frame.Pixel(250, 360), c.arm_filled ? GREEN : WHITE, 0));
        EXPECT_EQ(frame.gl_error, 0u);
    }
}

TEST(PolygonTessellation, BoundaryOnlyDrawsGreenLoopsWithoutTheOutline)
{
    const Result run =
        RunProgram("polygon_tessellation", TRIANGLE + BOUNDARY_TOGGLE + DELETE_VERTICES +
                                               BOUNDARY_TOGGLE + TRIANGLE + BOUNDARY_TOGGLE);
    ASSERT_TRUE(run.script_done) << run.ToString();

    // The triangle's boundary as a green loop, nothing inside, no black outline on its edge.
    const Frame &loop = run.FrameBefore(4);
    EXPECT_EQ(TextAt(loop, 2, 2), "GLU_TESS_BEGIN = GL_LINE_LOOP");
    EXPECT_EQ(TextAt(loop, 2, 16), "GLU_TESS_BOUNDARY_ONLY = GL_TRUE");
    EXPECT_TRUE(ColumnHas(loop, 250, 99, 101, GREEN));
    EXPECT_FALSE(ColumnHas(loop, 250, 99, 101, BLACK));
    EXPECT_TRUE(session::Near(loop.Pixel(250, 200), WHITE, 0));

    // Deleted: no vertices, but the last primitive's line stays.
    const Frame &deleted = run.FrameBefore(5);
    EXPECT_EQ(deleted.Lines(),
              (Lines{"GLU_TESS_BEGIN = GL_LINE_LOOP", "GLU_TESS_BOUNDARY_ONLY = GL_TRUE",
                     "GLU_TESS_WINDING_RULE = GLU_TESS_WINDING_ODD"}));
    EXPECT_EQ(PixelsOf(deleted, GREEN).count, 0);

    // Toggled back with nothing to tessellate: GL_FALSE, yet still no outline, since the last
    // primitive was a loop; the new triangle is filled and outlined again.
    const Frame &back = run.FrameBefore(6);
    EXPECT_EQ(TextAt(back, 2, 16), "GLU_TESS_BOUNDARY_ONLY = GL_FALSE");
    EXPECT_EQ(TextAt(back, 2, 2), "GLU_TESS_BEGIN = GL_LINE_LOOP");
    const Frame &filled = run.FrameBefore(9);
    EXPECT_EQ(TextAt(filled, 2, 2).rfind("GLU_TESS_BEGIN = GL_TRIANGLE", 0), 0u);
    EXPECT_TRUE(session::Near(filled.Pixel(250, 200), GREEN, 0));
    EXPECT_TRUE(ColumnHas(filled, 250, 99, 101, BLACK));

    // Toggled on again over the filled triangle, then (the last step) off: loops, then filled.
    EXPECT_EQ(TextAt(run.LastFrame(), 2, 16), "GLU_TESS_BOUNDARY_ONLY = GL_TRUE");
    EXPECT_EQ(TextAt(run.LastFrame(), 2, 2), "GLU_TESS_BEGIN = GL_LINE_LOOP");
}

TEST(PolygonTessellation, TogglingBoundaryOnlyTwiceReturnsToTheFilledDisplay)
{
    const Result run =
        RunProgram("polygon_tessellation", TRIANGLE + BOUNDARY_TOGGLE + BOUNDARY_TOGGLE);
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(TextAt(frame, 2, 16), "GLU_TESS_BOUNDARY_ONLY = GL_FALSE");
    EXPECT_EQ(TextAt(frame, 2, 2).rfind("GLU_TESS_BEGIN = GL_TRIANGLE", 0), 0u);
    EXPECT_TRUE(session::Near(frame.Pixel(250, 200), GREEN, 0));
    EXPECT_TRUE(ColumnHas(frame, 250, 99, 101, BLACK));
}

TEST(PolygonTessellation, AClickBeyond2000VerticesChangesAndDrawsNothing)
{
    // 2000 vertices of a simple polygon: two combs of teeth one pixel wide, the upper one
    // entered rightwards across the whole window, the lower one back leftwards. The last
    // vertex is (0, 240). Then one click more, elsewhere. While the vertices are entered the
    // program projects onto a single pixel, where the numbers fall outside the view and are
    // not drawn: Mesa draws each number at a cost that would make the 2000 frames slow. Nor
    // are those frames' 2 million lines of text recorded: only the last two frames are read.
    std::string script = "capture off\ncontents off\nreshape 1 1\n";
    for (int x = 0; x < 500; ++x) {
        script += Click(x, x % 2 == 0 ? 260 : 400) + Click(x, x % 2 == 0 ? 400 : 260);
    }
    for (int x = 499; x >= 0; --x) {
        script += Click(x, x % 2 == 1 ? 240 : 100) + Click(x, x % 2 == 1 ? 100 : 240);
    }
    script += "capture on\ncontents on\nreshape 500 500\n" + Click(250, 450) + "redisplay 1\n";
    const Result run = RunProgram("polygon_tessellation", script);
    ASSERT_TRUE(run.script_done) << run.ToString();
    // One frame a click, one for each reshape and one for the redisplay.
    ASSERT_EQ(run.frames.size(), run.steps[0].first_frame + 2003);

    const size_t last_click = run.steps.size() - 2;
    ASSERT_EQ(run.steps[last_click].line, "click left 250 50");
    EXPECT_EQ(run.steps[last_click + 1].first_frame, run.steps[last_click].first_frame);
    const Frame &before = run.FrameBefore(last_click);
    const Frame &after = run.LastFrame();
    EXPECT_EQ(after.Lines(), before.Lines());
    EXPECT_EQ(after.text.size(), 2000u + 3u);
    EXPECT_EQ(TextAt(after, 2, 242), "2000");
    EXPECT_GT(PixelsOf(after, GREEN).count, 0);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST(PolygonTessellation, MemoryStaysFlatWhileAStarCrossingItselfIsRedrawn)
{
    // The star {15/7}: 15 * 6 = 90 crossings, each a new vertex in every frame, some 14 MB
    // over the run if they were kept.
    for (const std::string &finding :
         reliability::MemoryGrowth("polygon_tessellation", reliability::WARM_UP_FRAMES,
                                   session::Options(), Star(15, 7, 240)))
        ADD_FAILURE() << finding;
}

TEST(PolygonTessellation, ATessellationErrorEndsTheProgramWithGlusText)
{
    // GLU itself rejects a tolerance above 1 (100142 is GLU_TESS_TOLERANCE). The program sets
    // only values GLU takes, so the session sets this one on the program's tessellator, in
    // the first frame, and GLU reports it through the program's error callback.
    const Result run =
        RunProgram("polygon_tessellation", "glu_tess_property 100142 2\n" + TRIANGLE);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.out, std::string("Błąd kafelkowania: ") +
                           reinterpret_cast<const char *>(gluErrorString(GLU_INVALID_VALUE)) +
                           "\n");
    EXPECT_TRUE(run.frames.empty());
}

} // namespace
