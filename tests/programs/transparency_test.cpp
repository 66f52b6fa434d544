// transparency: the picture checked against the lighting and blending equations worked out
// over the spheres as GLUT divides them into triangles, and the drawing order of the
// translucent spheres checked through the scene's symmetry.
#include "lighting_model.h"
#include "session.h"
#include "sphere_mesh.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lighting::Eye;
using lighting::Rgba;
using lighting::Turn;
using lighting::Vec3;
using lighting::View;
using session::Frame;
using session::Result;
using session::RunProgram;

// The picture at the start: no turn, glFrustum with half-width 2 and near 3 over the 500 x 500
// window.
View StartView()
{
    return {{2, 2, 3, 500, 500}};
}

const double RADIUS = 0.8;

const sphere_mesh::Mesh &SphereMesh()
{
    static const sphere_mesh::Mesh mesh = sphere_mesh::SphereMesh(20, 20);
    return mesh;
}

// One sphere of the scene in eye coordinates, with the colours lit at its points for its
// front faces and, turned to the viewer, for its back faces.
struct PlacedSphere {
    Vec3 centre;
    std::vector<Vec3> points;
    std::vector<Rgba> front, back;
};

PlacedSphere Place(const View &view, Vec3 centre, const Material &material)
{
    PlacedSphere sphere = {Eye(view, centre), {}, {}, {}};
    for (const Vec3 &unit : SphereMesh().points) {
        sphere.points.push_back(Eye(view, centre + RADIUS * unit));
        const double nz = Turn(view, unit).z;
        sphere.front.push_back(lighting::Lit(material, nz));
        sphere.back.push_back(lighting::Lit(material, -nz));
    }
    return sphere;
}

// Where a ray from the eye meets a sphere's surface: the depth t along the ray (its z is -1),
// and the colour there, interpolated between the triangle's corners in eye coordinates.
struct Surface {
    bool hit = false;
    double depth = 0;
    Rgba colour = {0, 0, 0, 0};
};

void Meet(const PlacedSphere &sphere, Vec3 ray, Surface *front, Surface *back)
{
    for (const std::array<int, 3> &t : SphereMesh().triangles) {
        const Vec3 &a = sphere.points[t[0]], &b = sphere.points[t[1]], &c = sphere.points[t[2]];
        const Vec3 ab = b - a, ac = c - a;
        const Vec3 p = lighting::Cross(ray, ac);
        const double determinant = lighting::Dot(ab, p);
        if (std::abs(determinant) < 1e-12)
            continue;
        const Vec3 to_eye = Vec3{0, 0, 0} - a;
        const double u = lighting::Dot(to_eye, p) / determinant;
        const Vec3 q = lighting::Cross(to_eye, ab);
        const double v = lighting::Dot(ray, q) / determinant;
        if (u < 0 || v < 0 || u + v > 1)
            continue;
        const double depth = lighting::Dot(ac, q) / determinant;
        const bool facing = lighting::Dot(depth * ray - sphere.centre, ray) < 0;
        const std::vector<Rgba> &lit = facing ? sphere.front : sphere.back;
        const Rgba corner[3] = {lit[t[0]], lit[t[1]], lit[t[2]]};
        const double weight[3] = {1 - u - v, u, v};
        Surface &surface = facing ? *front : *back;
        surface = {true, depth, lighting::Interpolate(corner, weight)};
    }
}

// The spheres as the program lays them out: gold on the X axis, ruby on the Y axis, the
// translucent ones in the order they are drawn.
struct Scene {
    View view;
    std::vector<PlacedSphere> opaque, translucent;
};

Scene Lay(const View &view, bool lower_ruby_first)
{
    Scene scene = {view, {}, {}};
    for (double x : {1.2, -1.2})
        scene.opaque.push_back(Place(view, {x, 0, 0}, material_table[Gold]));
    const double first_y = lower_ruby_first ? -1.2 : 1.2;
    for (double y : {first_y, -first_y})
        scene.translucent.push_back(Place(view, {0, y, 0}, material_table[Ruby]));
    return scene;
}

// The colour the equations give at one pixel, and whether the model holds there: not near a
// sphere's outline (where a pixel is partly covered), not near a clipping plane and not where
// two surfaces nearly meet.
struct Expected {
    Rgba colour;
    bool reliable;
    bool covered; // by a sphere
};

Expected ExpectedPixel(const Scene &scene, int x, int y)
{
    const Vec3 ray = lighting::RayThroughPixel(scene.view.projection, x, y);
    Expected expected = {{1, 1, 1, 1}, true, false};
    std::vector<double> depths;
    const auto outline_near = [&](const PlacedSphere &sphere) {
        const double along = lighting::Dot(ray, sphere.centre) / lighting::Dot(ray, ray);
        const Vec3 off = sphere.centre - along * ray;
        const double closest = std::sqrt(lighting::Dot(off, off));
        return closest > 0.95 * RADIUS && closest < 1.02 * RADIUS;
    };
    // A surface that the depth test lets through: in the view volume, nearer than `limit`.
    const auto shown = [&](const Surface &surface, double limit) {
        if (!surface.hit)
            return false;
        depths.push_back(surface.depth);
        expected.covered = true;
        expected.reliable = expected.reliable && std::abs(surface.depth - 3) > 0.05 &&
                            std::abs(surface.depth - 7) > 0.05;
        return surface.depth > 3 && surface.depth < 7 && surface.depth < limit;
    };

    // The opaque pass: the nearest front face of gold.
    double limit = 1e9;
    for (const PlacedSphere &sphere : scene.opaque) {
        expected.reliable = expected.reliable && !outline_near(sphere);
        Surface front, back;
        Meet(sphere, ray, &front, &back);
        if (shown(front, limit)) {
            limit = front.depth;
            expected.colour = front.colour;
        }
    }
    // The translucent pass: each ruby sphere's front face, then its back face, blended over
    // what is there unless the gold lies in front.
    for (const PlacedSphere &sphere : scene.translucent) {
        expected.reliable = expected.reliable && !outline_near(sphere);
        Surface front, back;
        Meet(sphere, ray, &front, &back);
        if (shown(front, limit))
            expected.colour = lighting::Over(front.colour, expected.colour);
        if (shown(back, limit))
            expected.colour = lighting::Over(back.colour, expected.colour);
    }
    for (double a : depths) {
        for (double b : depths)
            expected.reliable = expected.reliable && (a == b || std::abs(a - b) > 0.02);
    }
    return expected;
}

// Every fifth pixel where the equations apply has their colour; returns how many of those
// show a sphere.
int ExpectScene(const Frame &frame, const View &view, bool lower_ruby_first)
{
    const Scene scene = Lay(view, lower_ruby_first);
    EXPECT_EQ(frame.width, view.projection.width);
    EXPECT_EQ(frame.height, view.projection.height);
    EXPECT_EQ(frame.gl_error, 0u);
    int checked = 0, wrong = 0;
    std::ostringstream first_wrong;
    for (int y = 2; y < frame.height; y += 5) {
        for (int x = 2; x < frame.width; x += 5) {
            const Expected expected = ExpectedPixel(scene, x, y);
            if (!expected.reliable)
                continue;
            checked += expected.covered;
            const session::Rgb want = lighting::ToRgb(expected.colour);
            const session::Rgb got = frame.Pixel(x, y);
            if (!session::Near(got, want, 2) && ++wrong <= 5)
                first_wrong << " (" << x << ", " << y << "): " << got.r << " " << got.g << " "
                            << got.b << " for " << want.r << " " << want.g << " " << want.b;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels;" << first_wrong.str();
    return checked;
}

// A run turned to `rotatex` degrees by one vertical drag in a 600-pixel-high window (a fifth of
// a degree a pixel), then shown in the 500 x 500 window again.
Result TurnedAboutX(double rotatex)
{
    const int pixels = static_cast<int>(std::lround(std::abs(rotatex) * 5));
    const int from = rotatex < 0 ? pixels : 0, to = rotatex < 0 ? 0 : pixels;
    return RunProgram("transparency", "resize 500 600\n"
                                      "drag 250 " +
                                          std::to_string(from) + " 250 " + std::to_string(to) +
                                          " 1\n"
                                          "resize 500 500\n");
}

TEST(Transparency, WindowMenuAndTitle)
{
    const Result run = RunProgram("transparency", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Przezroczystosc"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Przezroczysto\305\233\304\207");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "mouse", "motion"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    EXPECT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 2);
    EXPECT_FALSE(menu[1].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 0, 1);
}

TEST(Transparency, OpaqueGoldAndRubyAtFiftyFivePercent)
{
    // The expected pictures blend every ruby surface with the material's alpha.
    ASSERT_EQ(material_table[Ruby].diffuse[3], 0.55f);
    const Result run = RunProgram("transparency", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_GE(ExpectScene(run.LastFrame(), StartView(), false), 1000);
}

TEST(Transparency, GoldHidesTheRubyBehindIt)
{
    // A quarter turn about Y (a 375-pixel drag across the 500-pixel window, 120 degrees a
    // width) brings one gold sphere in front of the middle, overlapping both ruby spheres.
    const Result run = RunProgram("transparency", "drag 0 100 375 100 5");
    ASSERT_TRUE(run.script_done) << run.ToString();
    View view = StartView();
    view.rotatey = 90;
    EXPECT_GE(ExpectScene(run.LastFrame(), view, false), 800);

    // Where the gold covers the upper ruby sphere the pixel is the gold's own colour.
    const Scene scene = Lay(view, false);
    const Vec3 ray = lighting::RayThroughPixel(view.projection, 250, 300);
    Surface gold, gold_back, ruby, ruby_back;
    Meet(scene.opaque[1], ray, &gold, &gold_back);
    Meet(scene.translucent[0], ray, &ruby, &ruby_back);
    ASSERT_TRUE(gold.hit && ruby.hit && ruby_back.hit);
    ASSERT_LT(gold.depth, ruby.depth);
    EXPECT_TRUE(session::Near(run.LastFrame().Pixel(250, 300), lighting::ToRgb(gold.colour), 2));
}

TEST(Transparency, FartherRubyDrawnFirstAtAQuarterTurnAboutX)
{
    // At 90 degrees the lower sphere is behind the upper one; -270 is the same turn.
    for (double rotatex : {90.0, -270.0}) {
        SCOPED_TRACE(rotatex);
        const Result run = TurnedAboutX(rotatex);
        ASSERT_TRUE(run.script_done) << run.ToString();
        View view = StartView();
        view.rotatex = rotatex;
        EXPECT_GE(ExpectScene(run.LastFrame(), view, true), 800);
    }
}

TEST(Transparency, DrawingOrderSwitchesAt51And130Degrees)
{
    // Half a turn about X brings the scene back onto itself with the two ruby spheres changing
    // places. So a turn and the turn 180 degrees on look the same where both draw the farther
    // ruby first, and differ where the two overlap and one draws the nearer first. The upper
    // sphere is drawn first outside 51..129 degrees, after folding the angle into 0..359.
    struct Case {
        double rotatex;
        bool same; // as at rotatex + 180
    };
    const Case cases[] = {
        {50.8, false}, // truncated to 50: the upper sphere, the nearer one, first
        {51.0, true},   {90.0, true}, {-270.0, true}, {129.8, true}, // truncated to 129
        {130.0, false}, // the upper sphere, the nearer one, first again
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotatex);
        const Result turned = TurnedAboutX(c.rotatex);
        const Result half_turn_on = TurnedAboutX(c.rotatex + 180);
        ASSERT_TRUE(turned.script_done) << turned.ToString();
        ASSERT_TRUE(half_turn_on.script_done) << half_turn_on.ToString();
        const int difference =
            test_helpers::LargestDifference(turned.LastFrame(), half_turn_on.LastFrame());
        if (c.same)
            EXPECT_LE(difference, 1);
        else
            EXPECT_GE(difference, 8);
    }
}

TEST(Transparency, AspectModes)
{
    const Result run = RunProgram("transparency", "resize 600 300\n"
                                                  "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                                  "reshape 0 300\n"
                                                  "resize 300 600\n"
                                                  "menu Aspekt obrazu > Aspekt obrazu - cale "
                                                  "okno\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    struct Shown {
        const Frame &frame;
        lighting::Projection projection;
    };
    const Shown shown[] = {
        {run.FrameBefore(1), {2, 2, 3, 600, 300}},
        {run.FrameBefore(2), {4, 2, 3, 600, 300}},
        {run.FrameBefore(4), {2, 4, 3, 300, 600}},
        {run.LastFrame(), {2, 2, 3, 300, 600}},
    };
    for (const Shown &s : shown) {
        SCOPED_TRACE(std::to_string(s.projection.width) + "x" +
                     std::to_string(s.projection.height));
        View view = StartView();
        view.projection = s.projection;
        EXPECT_GE(ExpectScene(s.frame, view, false), 300);
    }
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
}

TEST(Transparency, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("transparency", "menu Wyjscie\npump");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{2});
    EXPECT_EQ(run.out, "");
}

// After a quarter turn about X a quarter turn about Y turns the picture in the window.
TEST(Transparency, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "transparency", "drag 250 50 250 425 5\n", "drag 50 250 425 250 5\n",
        [](session::Rgb c) { return !test_helpers::IsWhite(c); });
}

} // namespace
