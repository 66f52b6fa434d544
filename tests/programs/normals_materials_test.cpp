// normals_materials: the twenty-faced solid's facets checked against the lighting equation
// with face and with vertex normals, at several scales, turns, materials and aspect modes.
#include "lighting_model.h"
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using lighting::Eye;
using lighting::Rgba;
using lighting::Turn;
using lighting::Unit;
using lighting::Vec3;
using lighting::View;
using session::Frame;
using session::Result;
using session::RunProgram;
using test_helpers::SamePixels;

// The solid as the program describes it: its corners and its counter-clockwise triangles.
const Vec3 VERTICES[12] = {
    {0, 0.667, 0.5}, {0, 0.667, -0.5}, {0, -0.667, -0.5}, {0, -0.667, 0.5},
    {0.667, 0.5, 0}, {0.667, -0.5, 0}, {-0.667, -0.5, 0}, {-0.667, 0.5, 0},
    {0.5, 0, 0.667}, {-0.5, 0, 0.667}, {-0.5, 0, -0.667}, {0.5, 0, -0.667},
};
const int FACES[20][3] = {{2, 10, 11}, {1, 11, 10}, {1, 10, 7}, {1, 4, 11}, {0, 1, 7},
                          {0, 4, 1},   {0, 9, 8},   {3, 8, 9},  {0, 7, 9},  {0, 8, 4},
                          {3, 9, 6},   {3, 5, 8},   {2, 3, 6},  {2, 5, 3},  {2, 6, 10},
                          {2, 11, 5},  {6, 7, 10},  {6, 9, 7},  {4, 5, 11}, {4, 8, 5}};

const char *VERTEX_MODE = "menu Wektory normalne > Jeden wektor normalny na wierzcholek";
const char *FACE_MODE = "menu Wektory normalne > Jeden wektor normalny na sciane";

// The picture at the start: no turn, scale 1, glFrustum with half-width 1 and near 3 over the
// 500 x 500 window.
View StartView()
{
    return {{1, 1, 3, 500, 500}};
}

// Not normalised: its length is twice the triangle's area. Because (b - a) x (b - a) is zero,
// Cross(b - a, c - b) equals Cross(b - a, c - a). For face {0, 9, 8} it gives (0, 0.167, 0.667),
// which points the same way as that face's centroid, so the winding makes it point out of the
// solid.
Vec3 FaceNormal(int f)
{
    const Vec3 &a = VERTICES[FACES[f][0]], &b = VERTICES[FACES[f][1]], &c = VERTICES[FACES[f][2]];
    return lighting::Cross(b - a, c - b);
}

// The sum of the normals of the faces that meet at vertex v.
Vec3 VertexNormal(int v)
{
    Vec3 sum = {0, 0, 0};
    for (int f = 0; f < 20; ++f) {
        if (FACES[f][0] == v || FACES[f][1] == v || FACES[f][2] == v)
            sum = sum + FaceNormal(f);
    }
    return sum;
}

// A window position in pixels from the lower-left corner, kept fractional until a pixel is picked.
struct Point {
    double x, y;
};

Point Window(const View &view, Vec3 eye)
{
    Point p;
    lighting::ToWindow(view.projection, eye, &p.x, &p.y);
    return p;
}

// The perpendicular distance from p to the infinite line through a and b: the cross product's
// magnitude divided by the length of b - a. a and b must differ, or the division is by zero.
double DistanceToLine(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(dx * dx + dy * dy);
}

// A facet turned towards the viewer, the pixel at its centre on the screen (at least three
// pixels inside the drawn triangle), and the colour the lighting equation gives there: with
// vertex normals the colours lit at the corners, interpolated across the triangle in eye
// coordinates (that is, corrected for perspective).
struct Facet {
    // An index into FACES.
    int face;
    // The projected eye-space centroid, not the centroid of the projected corners.
    Point centre;
    // The truncated centre: the pixel whose square holds it.
    int x, y;
    Rgba colour;
};

// Goes through all 20 faces and keeps only those that pass the facing, border and margin tests;
// the result depends on the view's turn, scale and projection.
std::vector<Facet> VisibleFacets(const View &view, const Material &material, bool vertex_normals)
{
    std::vector<Facet> facets;
    for (int f = 0; f < 20; ++f) {
        Vec3 corner[3];
        Point shown[3];
        for (int k = 0; k < 3; ++k) {
            corner[k] = Eye(view, VERTICES[FACES[f][k]]);
            shown[k] = Window(view, corner[k]);
        }
        // Unit removes the view's scale, so the expected colour is the same at every scale. The
        // program must normalise too, through GL_RESCALE_NORMAL or GL_NORMALIZE, for the scale
        // test to pass.
        const Vec3 normal = Unit(Turn(view, FaceNormal(f)));
        const Point centre = Window(view, (1.0 / 3) * (corner[0] + corner[1] + corner[2]));
        // The eye is at the origin, so corner[0] runs from the eye to the facet's plane. An
        // outward normal pointing back at the eye gives a negative dot. Facets seen edge-on (dot
        // zero) are skipped too, as are centres within 3 pixels of the window's border.
        if (lighting::Dot(normal, corner[0]) >= 0 || centre.x < 3 || centre.y < 3 ||
            centre.x > view.projection.width - 3 || centre.y > view.projection.height - 3)
            continue;
        // The centre lies inside the projected triangle, so being at least 3 pixels from every
        // side line keeps the sampled pixel clear of edges, where rasterisation rules and
        // neighbouring facets could colour it.
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && DistanceToLine(centre, shown[k], shown[(k + 1) % 3]) >= 3;
        if (!inside)
            continue;

        // By default the facet is flat: one colour from the face normal's z.
        Facet facet = {f, centre, static_cast<int>(centre.x), static_cast<int>(centre.y),
                       lighting::Lit(material, normal.z)};
        if (vertex_normals) {
            // Where the ray through the pixel's centre meets the triangle, as weights of its
            // corners.
            const Vec3 ray = lighting::RayThroughPixel(view.projection, facet.x, facet.y);
            // The facet's plane holds the points p with Dot(normal, p) = Dot(normal, corner[0]).
            // Scaling the ray by t and solving Dot(normal, t ray) = Dot(normal, corner[0]) gives
            // t, and so the eye-space point that the pixel's centre sees.
            const Vec3 hit = (lighting::Dot(normal, corner[0]) / lighting::Dot(normal, ray)) * ray;
            // Twice the triangle's signed area measured along the unit normal; with outward
            // normals and this winding it is positive.
            const double area = lighting::Dot(
                lighting::Cross(corner[1] - corner[0], corner[2] - corner[0]), normal);
            Rgba lit[3];
            double weight[3];
            for (int k = 0; k < 3; ++k) {
                const Vec3 &b = corner[(k + 1) % 3], &c = corner[(k + 2) % 3];
                // The barycentric weight of corner k is the area of the sub-triangle (hit, b, c)
                // over the whole. If hit is corner[0], then k = 0 gives 1 and k = 1, 2 give 0,
                // because one edge of their sub-triangles collapses. The weights sum to 1 for any
                // hit in the plane.
                weight[k] = lighting::Dot(lighting::Cross(b - hit, c - hit), normal) / area;
                // Each corner is lit with its own vertex normal, turned by the view and made unit;
                // only its z enters Lit.
                lit[k] = lighting::Lit(material, Unit(Turn(view, VertexNormal(FACES[f][k]))).z);
            }
            facet.colour = lighting::Interpolate(lit, weight);
        }
        facets.push_back(facet);
    }
    return facets;
}

// Truncation to int picks the pixel whose square holds p, since window positions here are not
// negative.
session::Rgb PixelAt(const Frame &frame, Point p)
{
    return frame.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Every visible facet's centre has the colour of the lighting equation; returns how many.
int ExpectFacets(const Frame &frame, const View &view, const Material &material,
                 bool vertex_normals)
{
    // These checks run even when no facet qualifies, so a wrong window size or a GL error still
    // fails.
    EXPECT_EQ(frame.width, view.projection.width);
    EXPECT_EQ(frame.height, view.projection.height);
    EXPECT_EQ(frame.gl_error, 0u);
    const std::vector<Facet> facets = VisibleFacets(view, material, vertex_normals);
    for (const Facet &facet : facets) {
        const session::Rgb expected = lighting::ToRgb(facet.colour);
        const session::Rgb actual = frame.Pixel(facet.x, facet.y);
        // A tolerance of 2 per channel allows for rounding in lround and in the 8-bit colour
        // buffer.
        EXPECT_TRUE(session::Near(actual, expected, 2))
            << "face " << facet.face << " at " << facet.x << ", " << facet.y << ": " << actual.r
            << " " << actual.g << " " << actual.b << ", expected " << expected.r << " "
            << expected.g << " " << expected.b;
    }
    // Callers require a minimum count (8 at the start, 6 after turns or scaling), so a view in
    // which no facet passes the filters cannot pass unnoticed.
    return static_cast<int>(facets.size());
}

struct Box {
    // These sentinels let the first drawn pixel set all four sides. If nothing is drawn they stay,
    // and ExpectExtent fails by a wide margin.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

// The extent of the pixels that are not the white background.
Box Drawn(const Frame &frame)
{
    Box box;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Exact comparison: any shading, however light, counts as drawn.
            if (!session::Near(frame.Pixel(x, y), {255, 255, 255}, 0)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
    }
    return box;
}

// The solid's extent on the screen (it is convex, so its corners give it), to a pixel.
void ExpectExtent(const Frame &frame, const View &view)
{
    Box expected;
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const Vec3 &vertex : VERTICES) {
        // All corners lie in front of the eye, so the projected solid is the convex hull of the
        // projected corners, and their extremes bound it.
        const Point p = Window(view, Eye(view, vertex));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const Box box = Drawn(frame);
    // Pixel x covers x to x + 1, so the drawn area ends at right + 1 and top + 1, but starts at
    // left and bottom.
    EXPECT_NEAR(box.left, left, 1.0);
    EXPECT_NEAR(box.right + 1, right, 1.0);
    EXPECT_NEAR(box.bottom, bottom, 1.0);
    EXPECT_NEAR(box.top + 1, top, 1.0);
}

// Each step is followed by a newline; a count of 0 gives an empty script.
std::string Repeat(const std::string &step, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += step + "\n";
    return script;
}

TEST(NormalsMaterials, WindowMenusAndTitle)
{
    const Result run = RunProgram("normals_materials", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Wektory normalne"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Wektory normalne");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion"}));
    EXPECT_EQ(run.out, "");

    struct Expected {
        std::string label;
        int value;
    };
    // A fatal ASSERT_EQ here returns only from the lambda, so a size mismatch skips that menu's
    // entries while the test goes on to the next menu.
    const auto expect_entries = [](const std::vector<session::MenuEntry> &entries,
                                   const std::vector<Expected> &expected) {
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(entries[i].label, expected[i].label);
            EXPECT_EQ(entries[i].value, expected[i].value) << expected[i].label;
            EXPECT_FALSE(entries[i].submenu) << expected[i].label;
        }
    };

    const std::vector<session::MenuEntry> &main_menu = run.RightMenu();
    ASSERT_EQ(main_menu.size(), 4u);
    const char *titles[] = {"Material", "Wektory normalne", "Aspekt obrazu"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(main_menu[i].label, titles[i]);
        EXPECT_TRUE(main_menu[i].submenu) << titles[i];
    }
    EXPECT_EQ(main_menu[3].label, "Wyjscie");
    // Values run on across the submenus: materials 0 to 18, normal modes 19 and 20, aspect modes
    // 21 and 22, then 23 for exit.
    EXPECT_EQ(main_menu[3].value, 23);
    EXPECT_FALSE(main_menu[3].submenu);

    // The material names as GLUT's Latin-1 menus show them.
    expect_entries(run.menus.at(main_menu[0].value), {{"Mosiadz", 0},
                                                      {"Braz", 1},
                                                      {"Polerowany braz", 2},
                                                      {"Chrom", 3},
                                                      {"Miedz", 4},
                                                      {"Polerowana miedz", 5},
                                                      {"Zloto", 6},
                                                      {"Polerowane zloto", 7},
                                                      {"Grafit (cyna z olowiem)", 8},
                                                      {"Srebro", 9},
                                                      {"Polerowane srebro", 10},
                                                      {"Szmaragd", 11},
                                                      {"Jadeit", 12},
                                                      {"Obsydian", 13},
                                                      {"Perla", 14},
                                                      {"Rubin", 15},
                                                      {"Turkus", 16},
                                                      {"Czarny plastik", 17},
                                                      {"Czarna guma", 18}});
    expect_entries(run.menus.at(main_menu[1].value), {{"Jeden wektor normalny na wierzcholek", 19},
                                                      {"Jeden wektor normalny na sciane", 20}});
    expect_entries(run.menus.at(main_menu[2].value),
                   {{"Aspekt obrazu - cale okno", 21}, {"Aspekt obrazu 1:1", 22}});
}

TEST(NormalsMaterials, StartsAsAFacetedBrassSolid)
{
    const Result run = RunProgram("normals_materials", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    const View view = StartView();
    EXPECT_GE(ExpectFacets(frame, view, material_table[Brass], false), 8);
    ExpectExtent(frame, view);
    // Flat: around each facet's centre the colour does not change at all.
    for (const Facet &facet : VisibleFacets(view, material_table[Brass], false)) {
        const session::Rgb centre = PixelAt(frame, facet.centre);
        // The 2-pixel offsets stay inside the 3-pixel margin that VisibleFacets keeps, so every
        // probe lands on the same facet.
        for (Point offset : {Point{-2, 0}, Point{2, 0}, Point{0, -2}, Point{0, 2}}) {
            const Point p = {facet.centre.x + offset.x, facet.centre.y + offset.y};
            EXPECT_TRUE(session::Near(PixelAt(frame, p), centre, 0)) << "face " << facet.face;
        }
    }
}

TEST(NormalsMaterials, MaterialsFromTheMenu)
{
    struct Case {
        const char *label;
        int material;
    };
    const Case cases[] = {
        {"Zloto", Gold},  {"Rubin", Ruby},    {"Czarna guma", BlackRubber},
        {"Perla", Pearl}, {"Mosiadz", Brass}, {"Mosiadz", Brass},
    };
    std::string script;
    for (const Case &c : cases)
        script += std::string("menu Material > ") + c.label + "\n";
    const Result run = RunProgram("normals_materials", script);
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        // FrameBefore(i + 1) is the frame drawn once step i, the i-th menu choice, has run.
        ExpectFacets(run.FrameBefore(i + 1), StartView(), material_table[cases[i].material], false);
    }
    // Choosing the current material again draws the same picture, the one at the start.
    EXPECT_TRUE(SamePixels(run.LastFrame(), run.FrameBefore(0)));
    // The chosen values equal the material indices of material_table: Gold 6, Ruby 15, BlackRubber
    // 18, Pearl 14 and Brass 0.
    EXPECT_EQ(run.chosen, (std::vector<int>{6, 15, 18, 14, 0, 0}));
}

TEST(NormalsMaterials, VertexNormalsShadeSmoothly)
{
    const Result run = RunProgram("normals_materials", std::string(VERTEX_MODE) + "\n" + FACE_MODE);
    ASSERT_TRUE(run.script_done) << run.ToString();
    const View view = StartView();
    // The first step switches to vertex normals and the second switches back, so frame 0 is the
    // faceted start and frame 1 the smooth picture.
    const Frame &faceted = run.FrameBefore(0);
    const Frame &smooth = run.FrameBefore(1);
    EXPECT_GE(ExpectFacets(smooth, view, material_table[Brass], true), 8);

    // Either side of every edge between two visible facets that face normals shade apart,
    // the vertex normals make the two sides closer in colour.
    const std::vector<Facet> facets = VisibleFacets(view, material_table[Brass], false);
    int edges = 0;
    for (const Facet &a : facets) {
        for (const Facet &b : facets) {
            // Two facets share an edge when exactly two of their corner indices match.
            int shared[3], count = 0;
            for (int i : FACES[a.face]) {
                for (int j : FACES[b.face]) {
                    if (i == j)
                        shared[count++] = i;
                }
            }
            // a.colour and b.colour are face-normal colours, since the facets were found with
            // vertex_normals false. Pairs that would already look alike, within 4 per channel, are
            // skipped.
            const session::Rgb shade_a = lighting::ToRgb(a.colour);
            const session::Rgb shade_b = lighting::ToRgb(b.colour);
            if (a.face >= b.face || count != 2 || session::Near(shade_a, shade_b, 4))
                continue;
            const Point middle =
                Window(view, Eye(view, 0.5 * (VERTICES[shared[0]] + VERTICES[shared[1]])));
            // A point 4 pixels from the edge's projected midpoint, towards a facet's centre. That
            // is near enough to the edge for the smoothing to show, but on the facet's side of it.
            const auto towards = [&](Point centre) {
                const double dx = centre.x - middle.x, dy = centre.y - middle.y;
                const double length = std::sqrt(dx * dx + dy * dy);
                return Point{middle.x + 4 * dx / length, middle.y + 4 * dy / length};
            };
            const auto difference = [&](const Frame &frame) {
                const session::Rgb p = PixelAt(frame, towards(a.centre));
                const session::Rgb q = PixelAt(frame, towards(b.centre));
                // The sum of absolute channel differences, so a shift in any channel counts.
                return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            };
            EXPECT_LT(difference(smooth), difference(faceted))
                << "faces " << a.face << " and " << b.face;
            ++edges;
        }
    }
    EXPECT_GE(edges, 6);
    // And back to one normal a face.
    EXPECT_TRUE(SamePixels(run.LastFrame(), faceted));
}

TEST(NormalsMaterials, ShadingDoesNotChangeWithTheScale)
{
    struct Case {
        const char *name;
        const char *setup;
    };
    // The three cases drive the program down its three ways of keeping normals unit: core
    // rescaling, the rescaling extension, and GL_NORMALIZE once that extension is removed.
    const Case cases[] = {
        {"GL_RESCALE_NORMAL, core", ""},
        {"GL_RESCALE_NORMAL, the extension", "gl_version 1.1"},
        {"GL_NORMALIZE", "gl_version 1.1\nremove_extension GL_EXT_rescale_normal"},
    };
    for (const Case &c : cases) {
        for (bool vertex_normals : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vertex_normals ? ", vertex" : ", face"));
            // Scale 1, ten presses of "-" to 0.5, thirty of "+" to 2.
            const std::string mode = vertex_normals ? VERTEX_MODE : FACE_MODE;
            const Result run =
                RunProgram("normals_materials", std::string(c.setup) + "\n" + mode + "\n" +
                                                    Repeat("key -", 10) + Repeat("key +", 30));
            ASSERT_TRUE(run.script_done) << run.ToString();
            EXPECT_EQ(run.out, "");
            View view = StartView();
            const struct {
                double scale;
                const Frame &frame;
            } shown[] = {
                {1.0, run.FrameBefore(1)}, {0.5, run.FrameBefore(11)}, {2.0, run.LastFrame()}};
            for (const auto &s : shown) {
                SCOPED_TRACE(s.scale);
                view.scale = s.scale;
                EXPECT_GE(ExpectFacets(s.frame, view, material_table[Brass], vertex_normals), 6);
            }
        }
    }
}

TEST(NormalsMaterials, MinusStopsAtOrBelowTheStep)
{
    // Nineteen presses of "-" take 1.0 to about 0.0499998, and further ones change nothing.
    const Result run = RunProgram("normals_materials",
                                  Repeat("key -", 18) + "key -\n" + Repeat("key -", 6) + "key +\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    View view = StartView();
    view.scale = 0.1;
    // Eighteen presses give 1.0 - 18 x 0.05 = 0.1, and the nineteenth about 0.05. The final "+"
    // brings 0.1 back, showing that the stop kept a usable scale.
    ExpectExtent(run.FrameBefore(18), view);
    view.scale = 0.05;
    ExpectExtent(run.FrameBefore(19), view);
    // Frame 25 follows six presses made at the stop; it matches frame 19 exactly.
    EXPECT_TRUE(SamePixels(run.FrameBefore(25), run.FrameBefore(19)));
    view.scale = 0.1;
    ExpectExtent(run.LastFrame(), view);
}

TEST(NormalsMaterials, AspectModes)
{
    const Result run = RunProgram("normals_materials", "resize 500 250\n"
                                                       "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                                       "resize 250 500\n"
                                                       "reshape 0 500\n"
                                                       "reshape 500 0\n"
                                                       "resize 300 300\n"
                                                       "menu Aspekt obrazu > Aspekt obrazu - "
                                                       "cale okno\n"
                                                       "resize 250 500\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    struct Shown {
        const Frame &frame;
        lighting::Projection projection;
    };
    // In 1:1 mode the shorter side keeps half-extent 1 and the longer side grows by the window's
    // ratio. For 500 x 250 the ratio is 500 / 250 = 2, so the half-width is 2. The reshapes to
    // zero width or height are checked only through gl_error below.
    const Shown shown[] = {
        {run.FrameBefore(1), {1, 1, 3, 500, 250}}, // stretched across the wide window
        {run.FrameBefore(2), {2, 1, 3, 500, 250}}, // 1:1: the volume widened instead
        {run.FrameBefore(3), {1, 2, 3, 250, 500}}, // 1:1 in a tall window
        {run.FrameBefore(6), {1, 1, 3, 300, 300}},
        {run.LastFrame(), {1, 1, 3, 250, 500}}, // stretched up the tall window
    };
    for (const Shown &s : shown) {
        SCOPED_TRACE(std::to_string(s.projection.width) + "x" +
                     std::to_string(s.projection.height));
        View view = StartView();
        view.projection = s.projection;
        ExpectExtent(s.frame, view);
        EXPECT_GE(ExpectFacets(s.frame, view, material_table[Brass], false), 6);
    }
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
}

TEST(NormalsMaterials, ArrowsAndDragsTurnTheSolid)
{
    // A drag across a whole 500-pixel window turns by 60 degrees, 12 per 100 pixels.
    struct Case {
        const char *steps;
        double rotatex, rotatey;
    };
    // Arrow presses turn by 1 degree each. Tracing the cases: RIGHT x30 gives rotatey 30, DOWN x20
    // gives rotatex 20, UP x5 gives 15 and LEFT x5 gives rotatey 25. The 125-pixel drags add 15
    // degrees each. The last drag moves -250 pixels across (-30, so rotatey 10) and 100 down (+12,
    // so rotatex 42).
    const Case cases[] = {
        {"special RIGHT", 0, 30},
        {"special DOWN", 20, 30},
        {"special UP", 15, 30},
        {"special LEFT", 15, 25},
        {"drag 100 100 225 100 5", 15, 40},
        {"drag 100 100 100 225 5", 30, 40},
        {"drag 300 300 50 400 5", 42, 10},
    };
    const int repeats[] = {30, 20, 5, 5, 1, 1, 1};
    std::string script;
    size_t step = 0;
    std::vector<size_t> after;
    for (size_t i = 0; i < std::size(cases); ++i) {
        script += Repeat(cases[i].steps, repeats[i]);
        step += repeats[i];
        // Cumulative step counts: 30, 50, 55, 60, 61, 62 and 63. FrameBefore of each is the frame
        // after that case's last step.
        after.push_back(step);
    }
    const Result run = RunProgram("normals_materials", script + VERTEX_MODE);
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].steps);
        View view = StartView();
        view.rotatex = cases[i].rotatex;
        view.rotatey = cases[i].rotatey;
        EXPECT_GE(ExpectFacets(run.FrameBefore(after[i]), view, material_table[Brass], false), 6);
    }
    View view = StartView();
    view.rotatex = 42;
    view.rotatey = 10;
    // The vertex-normal mode is the final step, so the last frame shows the same turn with smooth
    // shading.
    EXPECT_GE(ExpectFacets(run.LastFrame(), view, material_table[Brass], true), 6);
}

TEST(NormalsMaterials, UnreadableVersionEndsTheProgram)
{
    const Result run = RunProgram("normals_materials", "gl_version OpenGL 1.2");
    // The program exits with status 0 before its main loop, after printing a message, and draws no
    // frame.
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "B\305\202\304\231dny format wersji OpenGL\n");
    EXPECT_FALSE(run.reached_main_loop);
    EXPECT_TRUE(run.frames.empty());
}

TEST(NormalsMaterials, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("normals_materials", "menu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    // The "key +" step never runs, because the exit entry ends the program first.
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{23});
}

} // namespace
