// halo_lines: the flat disc of the filled sphere, and the crossings of front and back edges,
// worked out from the sphere's mesh and probed in the two line modes: the back edge cut on
// either side of the front edge that crosses it in front, the front edge whole.
#include "lighting_model.h"
#include "session.h"
#include "sphere_mesh.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using lighting::Vec3;
using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::DifferingPixels;
using test_helpers::FindPixels;
using test_helpers::Is;

const Rgb WHITE = {255, 255, 255};
const Rgb GREEN = {0, 128, 0};

const char *const FILLED = "menu Tryb rysowania > Obiekt wypelniony\n";
const char *const EDGES = "menu Tryb rysowania > Krawedzie obiektu\n";
const char *const HALO = "menu Tryb rysowania > Efekt halo\n";

const double RADIUS = 3.0;
const int SLICES = 15, STACKS = 15;

TEST(HaloLines, WindowAndMenus)
{
    const Result run = RunProgram("halo_lines", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Linie z halo"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "mouse", "motion"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Tryb rysowania");
    EXPECT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 3);
    EXPECT_FALSE(menu[1].submenu);
    const std::vector<session::MenuEntry> &modes = run.menus.at(menu[0].value);
    const char *const labels[] = {"Obiekt wypelniony", "Krawedzie obiektu", "Efekt halo"};
    ASSERT_EQ(modes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(modes[i].label, labels[i]);
        EXPECT_EQ(modes[i].value, i);
        EXPECT_FALSE(modes[i].submenu);
    }
}

TEST(HaloLines, FilledModeIsAFlatGreenDiscStretchedWithTheWindow)
{
    // The unlit sphere of radius 3 in the view 10 units across: 150 pixels in the 500 x 500
    // window. Its outline is the polygon of its 15 slices, whose corners lie on the two rings
    // next to the equator (84 and 96 degrees from the pole), 3 sin 84 degrees out; between them
    // it comes in to cos 12 degrees of that.
    const double corner = RADIUS * std::sin(84 * M_PI / 180);
    const double side = corner * std::cos(12 * M_PI / 180);
    // Reached from the halo mode too, which draws with the polygons as lines.
    struct Case {
        int width, height;
        const char *before;
    };
    for (const Case c : {Case{500, 500, ""}, Case{700, 350, ""}, Case{500, 500, HALO}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (*c.before != '\0' ? ", from the halo mode" : ""));
        const Result run =
            RunProgram("halo_lines", std::string(c.before) + FILLED + "resize " +
                                         std::to_string(c.width) + " " + std::to_string(c.height));
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &frame = run.LastFrame();
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        EXPECT_EQ(frame.gl_error, 0u);
        const double unit_x = c.width / 10.0, unit_y = c.height / 10.0; // pixels per unit
        int wrong = 0, green = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const double u = (x + 0.5 - c.width / 2.0) / unit_x;
                const double v = (y + 0.5 - c.height / 2.0) / unit_y;
                const double r = std::hypot(u, v);
                const Rgb pixel = frame.Pixel(x, y);
                green += Is(pixel, GREEN);
                if (r < side - 0.02)
                    wrong += !Is(pixel, GREEN);
                else if (r > corner + 0.02)
                    wrong += !Is(pixel, WHITE);
                else
                    wrong += !Is(pixel, GREEN) && !Is(pixel, WHITE);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(green, M_PI * side * side * unit_x * unit_y);
    }
}

// ---------------------------------------------------------------------------------------------
// Edges on the screen.

struct Point {
    double x, y;
};

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point operator*(double s, Point p)
{
    return {s * p.x, s * p.y};
}

Point Minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

double CrossZ(Point a, Point b)
{
    return a.x * b.y - a.y * b.x;
}

double Length(Point p)
{
    return std::hypot(p.x, p.y);
}

// An edge of the sphere as drawn: its ends in window pixels and their depths (eye z, larger
// is nearer).
struct Edge {
    Point a, b;
    double za, zb;
};

// The distance from p to the segment.
double Distance(const Edge &e, Point p)
{
    const Point d = Minus(e.b, e.a);
    const double t =
        std::clamp(((p.x - e.a.x) * d.x + (p.y - e.a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
    return Length(Minus(p, e.a + t * d));
}

// How far p lies from the line through the edge along the axis across which a wide line is
// widened: up or down for a line running more across than up, sideways otherwise.
double MinorAxisOffset(const Edge &e, Point p)
{
    const Point d = Minus(e.b, e.a);
    if (std::abs(d.x) >= std::abs(d.y))
        return std::abs(p.y - (e.a.y + (p.x - e.a.x) * d.y / d.x));
    return std::abs(p.x - (e.a.x + (p.y - e.a.y) * d.x / d.y));
}

// The sphere's edges, turned by the frame's rotations and projected into the 500 x 500 window
// (50 pixels a unit, the centre at 250, 250).
std::vector<Edge> ProjectedEdges(double rotatex, double rotatey)
{
    const sphere_mesh::Mesh mesh = sphere_mesh::SphereMesh(SLICES, STACKS);
    std::set<std::pair<int, int>> pairs;
    for (const auto &t : mesh.triangles) {
        for (int k = 0; k < 3; ++k)
            pairs.insert(std::minmax(t[k], t[(k + 1) % 3]));
    }
    const auto project = [&](int index, Point *p, double *z) {
        const Vec3 eye =
            lighting::RotateX(lighting::RotateY(RADIUS * mesh.points[index], rotatey), rotatex);
        *p = {250 + 50 * eye.x, 250 + 50 * eye.y};
        *z = eye.z;
    };
    std::vector<Edge> edges;
    for (const auto &[first, second] : pairs) {
        Edge e;
        project(first, &e.a, &e.za);
        project(second, &e.b, &e.zb);
        edges.push_back(e);
    }
    return edges;
}

// A crossing of a front edge over a back edge, with the pixels to probe round it.
struct Crossing {
    std::vector<std::pair<int, int>> front;    // on the front edge, next to the crossing
    std::vector<std::pair<int, int>> gap;      // on the back edge, inside the front edge's halo
    std::vector<std::pair<int, int>> past_gap; // on the back edge, clear of the halo
};

// The crossings whose probes lie more than 6 pixels (a halo's half-width and some) from every
// other edge, away from the edges' ends and at a wide angle.
std::vector<Crossing> ClearCrossings(const std::vector<Edge> &edges)
{
    std::vector<Crossing> crossings;
    for (size_t f = 0; f < edges.size(); ++f) {
        const Edge &front = edges[f];
        if (front.za < 0.5 || front.zb < 0.5)
            continue;
        for (size_t b = 0; b < edges.size(); ++b) {
            const Edge &back = edges[b];
            if (back.za > -0.5 || back.zb > -0.5)
                continue;
            const Point df = Minus(front.b, front.a), db = Minus(back.b, back.a);
            const double denominator = CrossZ(df, db);
            if (Length(df) < 20 || Length(db) < 30)
                continue;
            const double sine = std::abs(denominator) / (Length(df) * Length(db));
            if (sine < 0.5)
                continue;
            const Point ab = Minus(back.a, front.a);
            const double tf = CrossZ(ab, db) / denominator, tb = CrossZ(ab, df) / denominator;
            if (tf < 0.2 || tf > 0.8 || tb < 0.2 || tb > 0.8)
                continue;
            const Point at = front.a + tf * df;
            const Point along_front = (1 / Length(df)) * df, along_back = (1 / Length(db)) * db;

            // The pixel whose centre lies nearest to p among those that `fits`.
            const auto pixel_near = [](Point p, auto fits, std::pair<int, int> *pixel) {
                double best = 1e9;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = static_cast<int>(std::floor(p.x)) + dx;
                        const int y = static_cast<int>(std::floor(p.y)) + dy;
                        const Point centre = {x + 0.5, y + 0.5};
                        const double off = Length(Minus(centre, p));
                        if (fits(centre) && off < best) {
                            best = off;
                            *pixel = {x, y};
                        }
                    }
                }
                return best < 1e9;
            };
            const auto clear = [&](Point p) {
                for (size_t o = 0; o < edges.size(); ++o) {
                    if (o != f && o != b && Distance(edges[o], p) < 6)
                        return false;
                }
                return true;
            };

            Crossing crossing;
            bool usable = true;
            for (double side : {-1.0, 1.0}) {
                std::pair<int, int> pixel;
                // On the front edge's 3-pixel line, 3 pixels from the crossing.
                usable = usable &&
                         pixel_near(
                             at + (3 * side) * along_front,
                             [&](Point c) { return MinorAxisOffset(front, c) < 0.8 && clear(c); },
                             &pixel);
                crossing.front.push_back(pixel);
                // On the back edge's line, inside the 9-pixel halo of the front edge but outside
                // its 3-pixel line.
                usable = usable && pixel_near(
                                       at + (3 / sine * side) * along_back,
                                       [&](Point c) {
                                           const double off = MinorAxisOffset(front, c);
                                           return MinorAxisOffset(back, c) < 0.8 && off > 2.2 &&
                                                  off < 3.8 && clear(c);
                                       },
                                       &pixel);
                crossing.gap.push_back(pixel);
                // On the back edge's line, well clear of the front edge's halo.
                usable = usable && pixel_near(
                                       at + (9 / sine * side) * along_back,
                                       [&](Point c) {
                                           return MinorAxisOffset(back, c) < 0.8 &&
                                                  Distance(front, c) > 7 &&
                                                  Distance(back, c) < 0.8 && clear(c);
                                       },
                                       &pixel);
                crossing.past_gap.push_back(pixel);
            }
            if (usable)
                crossings.push_back(crossing);
        }
    }
    return crossings;
}

// In the halo mode each back edge is cut on either side of a front edge that crosses it and
// goes on past the cut; the front edge is whole. In the edge mode all of them are drawn there.
// And the halo mode draws the same 3-pixel lines as the edge mode, less its gaps.
void ExpectCrossings(const Frame &halo, const Frame &edges, const std::vector<Crossing> &crossings)
{
    EXPECT_EQ(halo.gl_error, 0u);
    EXPECT_EQ(edges.gl_error, 0u);
    EXPECT_GE(crossings.size(), 1u);
    for (const Crossing &c : crossings) {
        const auto where = [](std::pair<int, int> p) {
            return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
        };
        SCOPED_TRACE("crossing with gap pixels " + where(c.gap[0]) + " and " + where(c.gap[1]));
        for (const auto &[x, y] : c.front) {
            EXPECT_TRUE(Is(halo.Pixel(x, y), GREEN)) << "front edge, halo mode, " << where({x, y});
            EXPECT_TRUE(Is(edges.Pixel(x, y), GREEN)) << "front edge, edge mode, " << where({x, y});
        }
        for (const auto &[x, y] : c.gap) {
            EXPECT_TRUE(Is(halo.Pixel(x, y), WHITE)) << "back edge, halo mode, " << where({x, y});
            EXPECT_TRUE(Is(edges.Pixel(x, y), GREEN)) << "back edge, edge mode, " << where({x, y});
        }
        for (const auto &[x, y] : c.past_gap) {
            EXPECT_TRUE(Is(halo.Pixel(x, y), GREEN))
                << "back edge past the halo, halo mode, " << where({x, y});
            EXPECT_TRUE(Is(edges.Pixel(x, y), GREEN))
                << "back edge past the halo, edge mode, " << where({x, y});
        }
    }

    int halo_only = 0, halo_green = 0, edges_green = 0;
    for (int y = 0; y < halo.height; ++y) {
        for (int x = 0; x < halo.width; ++x) {
            const bool h = Is(halo.Pixel(x, y), GREEN), e = Is(edges.Pixel(x, y), GREEN);
            halo_green += h;
            edges_green += e;
            halo_only += h && !e;
        }
    }
    EXPECT_EQ(halo_only, 0);
    EXPECT_EQ(FindPixels(halo, [](Rgb c) { return !Is(c, GREEN) && !Is(c, WHITE); }).count, 0);
    EXPECT_EQ(FindPixels(edges, [](Rgb c) { return !Is(c, GREEN) && !Is(c, WHITE); }).count, 0);
    EXPECT_LT(halo_green, edges_green * 9 / 10);
}

TEST(HaloLines, HaloCutsTheBackEdgesWhereFrontEdgesCrossThemAndEdgeModeDrawsBothWhole)
{
    // Three views, each turned by a drag from the middle of the 500-pixel window: dx pixels
    // rightwards turn the sphere by dx degrees about Y and dy pixels downwards by dy degrees
    // about X (500 degrees a window's width or height).
    struct View {
        int dx, dy;
    };
    int probed = 0;
    for (const View view : {View{30, -20}, View{-50, 40}, View{12, -50}}) {
        SCOPED_TRACE("turned by " + std::to_string(view.dy) + " about X and " +
                     std::to_string(view.dx) + " about Y");
        const Result run =
            RunProgram("halo_lines", "drag 250 250 " + std::to_string(250 + view.dx) + " " +
                                         std::to_string(250 + view.dy) + " 4\n" + HALO + EDGES);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const std::vector<Crossing> crossings = ClearCrossings(ProjectedEdges(view.dy, view.dx));
        ExpectCrossings(run.FrameBefore(2), run.LastFrame(), crossings);
        probed += static_cast<int>(crossings.size());
    }
    EXPECT_GE(probed, 4);
}

TEST(HaloLines, DragTurnsByFiveHundredDegreesAWindowWidthOrHeight)
{
    // A drag over 0.18 of the window's width or height turns the sphere by a quarter turn, and
    // one over 0.54 more by three quarters, back to where it started. The same in windows
    // narrower and wider than 500 pixels.
    struct Case {
        int width, height;
        bool across;
    };
    const Case cases[] = {
        {500, 500, true}, {500, 500, false}, {1000, 400, true}, {400, 1000, false}};
    for (const Case &c : cases) {
        const int extent = c.across ? c.width : c.height;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.across ? " across" : " down"));
        const auto drag = [&](double part) {
            const int travel = static_cast<int>(std::lround(part * extent));
            const int x0 = c.across ? 10 : c.width / 2, y0 = c.across ? c.height / 2 : 10;
            return "drag " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                   std::to_string(c.across ? x0 + travel : x0) + " " +
                   std::to_string(c.across ? y0 : y0 + travel) + " 6\n";
        };
        const Result run =
            RunProgram("halo_lines", "resize " + std::to_string(c.width) + " " +
                                         std::to_string(c.height) + "\n" + drag(0.18) + drag(0.54));
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &start = run.FrameBefore(1);
        const Frame &quarter = run.FrameBefore(2);
        const Frame &whole = run.LastFrame();
        ASSERT_EQ(start.width, c.width);
        EXPECT_GT(DifferingPixels(start, quarter), 1000);
        EXPECT_LE(DifferingPixels(start, whole), 20);
    }
}

TEST(HaloLines, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("halo_lines", "menu Wyjscie\npump");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{3});
    EXPECT_EQ(run.out, "");
}

} // namespace
