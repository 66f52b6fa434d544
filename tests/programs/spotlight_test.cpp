#include "object_sets.h"
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::Repeat;

const double PI = 3.14159265358979323846;

// The overlay line that starts with `name`, or "" if there is none.
std::string Line(const Frame &frame, const std::string &name)
{
    for (const session::TextLine &line : frame.text) {
        if (line.text.compare(0, name.size() + 3, name + " = ") == 0)
            return line.text;
    }
    return "";
}

// The numbers of a "NAME = (a,b,c...)" line.
std::vector<double> Vector(const std::string &line)
{
    std::vector<double> numbers;
    size_t at = line.find('(');
    while (at != std::string::npos) {
        numbers.push_back(std::stod(line.substr(at + 1)));
        at = line.find(',', at + 1);
    }
    return numbers;
}

bool Marker(Rgb c)
{
    return c.r > 200 && c.g < 40 && c.b < 40;
}

TEST(Spotlight, WindowAndMenus)
{
    const Result run = RunProgram("spotlight", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Reflektor"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 2u | 16u); // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 4u);
    const char *titles[3] = {"Obiekt", "Material", "Aspekt obrazu"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu[i].label, titles[i]);
        EXPECT_TRUE(menu[i].submenu);
    }
    EXPECT_EQ(menu[3].label, "Wyjscie");
    EXPECT_EQ(menu[3].value, 30);

    object_sets::ExpectEntries(run.menus.at(menu[0].value), object_sets::SOLID, 0);

    // The nineteen materials by their ASCII names; the table's own tests check every name.
    const std::vector<session::MenuEntry> &material = run.menus.at(menu[1].value);
    ASSERT_EQ(material.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(material[i].value, 9 + i);
        for (char c : material[i].label)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << material[i].label;
    }
    EXPECT_EQ(material[0].label, "Mosiadz");
    EXPECT_EQ(material[8].label, "Grafit (cyna z olowiem)");
    EXPECT_EQ(material[14].label, "Perla");
    EXPECT_EQ(material[18].label, "Czarna guma");

    test_helpers::ExpectAspectMenu(run.menus.at(menu[2].value), 28, 29);
}

TEST(Spotlight, EachObjectEntryDrawsItsSolidAfterTheMarker)
{
    object_sets::ExpectEachObjectDrawn("spotlight", object_sets::SOLID, 31, [](const char *call) {
        return std::vector<std::string>{"glutSolidSphere(0.1, 30, 20)", call};
    });
}

// Seven lines in the 9 x 15 font, set by window position from the lower-left corner: 2
// pixels in, 14 pixels apart from 2 pixels up.
void ExpectSevenLinesInPlace(const Frame &frame)
{
    ASSERT_EQ(frame.text.size(), 7u);
    for (size_t i = 0; i < frame.text.size(); ++i) {
        EXPECT_EQ(frame.text[i].font, "9_BY_15");
        EXPECT_TRUE(frame.text[i].valid);
        EXPECT_DOUBLE_EQ(frame.text[i].x, 2);
        EXPECT_DOUBLE_EQ(frame.text[i].y, 2 + 14.0 * static_cast<double>(i));
    }
}

TEST(Spotlight, SevenLinesReadBackAtStartUp)
{
    const Result run = RunProgram("spotlight", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    const char *expected[7] = {
        "GL_POSITION = (0.000000,0.000000,-1.000000,1.000000)",
        "GL_SPOT_DIRECTION = (0.000000,0.000000,-1.000000)",
        "GL_SPOT_CUTOFF = 180.000000",
        "GL_SPOT_EXPONENT = 128.000000",
        "GL_CONSTANT_ATTENUATION = 1.000000",
        "GL_LINEAR_ATTENUATION = 0.000000",
        "GL_QUADRATIC_ATTENUATION = 0.000000",
    };
    ExpectSevenLinesInPlace(frame);
    for (size_t i = 0; i < frame.text.size(); ++i)
        EXPECT_EQ(frame.text[i].text, expected[i]);
    // Black text on white below the object: no lit colour in the glyphs.
    const test_helpers::Extent black = test_helpers::PixelsOf(frame, {0, 0, 0});
    EXPECT_GT(black.count, 500);
    EXPECT_LT(black.top, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 500; ++x) {
            const Rgb c = frame.Pixel(x, y);
            ASSERT_TRUE(session::Near(c, {0, 0, 0}, 0) || session::Near(c, {255, 255, 255}, 0))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(Spotlight, KeysKeepEveryParameterWithinWhatOpenGLAccepts)
{
    struct Case {
        std::string script;
        const char *line;
    };
    const Case cases[] = {
        {"key s", "GL_SPOT_CUTOFF = 90.000000"},
        {"key s\nkey s", "GL_SPOT_CUTOFF = 89.000000"},
        {"key s\nkey S", "GL_SPOT_CUTOFF = 180.000000"},
        {"key S", "GL_SPOT_CUTOFF = 180.000000"},
        {"key s\nkey s\nkey S", "GL_SPOT_CUTOFF = 90.000000"},
        {Repeat("key s", 91), "GL_SPOT_CUTOFF = 0.000000"},
        {Repeat("key s", 95), "GL_SPOT_CUTOFF = 0.000000"},
        {Repeat("key s", 95) + "key S", "GL_SPOT_CUTOFF = 1.000000"},
        {"key E", "GL_SPOT_EXPONENT = 128.000000"},
        {"key e", "GL_SPOT_EXPONENT = 127.000000"},
        {Repeat("key e", 130), "GL_SPOT_EXPONENT = 0.000000"},
        {Repeat("key e", 130) + "key E", "GL_SPOT_EXPONENT = 1.000000"},
        {"key C", "GL_CONSTANT_ATTENUATION = 1.100000"},
        {"key c", "GL_CONSTANT_ATTENUATION = 0.900000"},
        // Nine steps down leave about 0.09999993, below the step: the tenth changes nothing.
        {Repeat("key c", 9), "GL_CONSTANT_ATTENUATION = 0.100000"},
        {Repeat("key c", 12) + "key C", "GL_CONSTANT_ATTENUATION = 0.200000"},
        {"key L", "GL_LINEAR_ATTENUATION = 0.100000"},
        {"key L\nkey L\nkey l", "GL_LINEAR_ATTENUATION = 0.100000"},
        // Down from 0.1 to a tiny positive value, then no further; up again by a whole step.
        {"key L\nkey l\nkey l\nkey l", "GL_LINEAR_ATTENUATION = 0.000000"},
        {"key L\nkey l\nkey l\nkey L", "GL_LINEAR_ATTENUATION = 0.100000"},
        {"key q", "GL_QUADRATIC_ATTENUATION = 0.000000"},
        {"key Q\nkey Q\nkey Q\nkey q", "GL_QUADRATIC_ATTENUATION = 0.200000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.substr(0, 40));
        const Result run = RunProgram("spotlight", "capture off\n" + c.script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const std::string expected = c.line;
        EXPECT_EQ(Line(run.LastFrame(), expected.substr(0, expected.find(" = "))), expected);
        for (const Frame &frame : run.frames)
            ASSERT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    }
}

// The light circles the centre of the object, 5 units in front of the eye, at 4 units, and
// the marker at 2 units; an arrow turns both by 5 degrees.
TEST(Spotlight, ArrowsMoveTheLightAndItsMarkerRoundTheObject)
{
    const Result run = RunProgram("spotlight", "special RIGHT\nspecial UP\nspecial UP");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const double s = std::sin(5 * PI / 180), c = std::cos(5 * PI / 180);
    struct Expected {
        const Frame &frame;
        double position[4], direction[3];
    };
    // Up turns the frame by -5 degrees about X after the turn about Y.
    const double s10 = std::sin(10 * PI / 180), c10 = std::cos(10 * PI / 180);
    const Expected expected[] = {
        {run.FrameBefore(1), {4 * s, 0, 4 * c - 5, 1}, {-s, 0, -c}},
        {run.LastFrame(), {4 * s, 4 * c * s10, 4 * c * c10 - 5, 1}, {-s, -c * s10, -c * c10}},
    };
    for (const Expected &e : expected) {
        const std::vector<double> position = Vector(Line(e.frame, "GL_POSITION"));
        const std::vector<double> direction = Vector(Line(e.frame, "GL_SPOT_DIRECTION"));
        ASSERT_EQ(position.size(), 4u);
        ASSERT_EQ(direction.size(), 3u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(position[i], e.position[i], 2e-6) << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(direction[i], e.direction[i], 2e-6) << i;
    }

    // The marker: half cut away by the near plane at start, at (2 sin 5, 0, 2 cos 5 - 5) after
    // one press, which is 3 * 2 sin 5 / (5 - 2 cos 5) of the half-width 2 right of the middle.
    const test_helpers::Extent start = test_helpers::FindPixels(run.FrameBefore(0), Marker);
    const test_helpers::Extent moved = test_helpers::FindPixels(run.FrameBefore(1), Marker);
    EXPECT_NEAR(start.CentreX(), 250, 1);
    EXPECT_NEAR(start.CentreY(), 250, 1);
    EXPECT_NEAR(moved.CentreX(), 250 + 250 * 3 * 2 * s / (5 - 2 * c) / 2, 1.5);
    EXPECT_NEAR(moved.CentreY(), 250, 1);
}

// Light 0 with OpenGL's default colours on brass, under the global ambient 0.2, the viewer at
// infinity: the colour of the sphere's vertex `theta` degrees from its front pole towards +X,
// whose window position is returned in *x.
Rgb LitBrassSphere(double theta, bool spot, double *x)
{
    const double ambient[3] = {0.329412, 0.223529, 0.027451};
    const double diffuse[3] = {0.780392, 0.568627, 0.113725};
    const double specular[3] = {0.992157, 0.941176, 0.807843};
    const double shininess = 27.8974;

    const double t = theta * PI / 180;
    const double normal[3] = {std::sin(t), 0, std::cos(t)};
    const double vertex[3] = {normal[0], 0, normal[2] - 5};
    double to_light[3] = {-vertex[0], 0, -1 - vertex[2]}; // the light at (0, 0, -1)
    const double distance = std::hypot(to_light[0], to_light[2]);
    for (double &v : to_light)
        v /= distance;
    const double diffuse_factor = std::max(0.0, normal[0] * to_light[0] + normal[2] * to_light[2]);
    double half[3] = {to_light[0], 0, to_light[2] + 1};
    const double length = std::hypot(half[0], half[2]);
    for (double &v : half)
        v /= length;
    const double specular_factor =
        std::pow(std::max(0.0, normal[0] * half[0] + normal[2] * half[2]), shininess);
    // The spot: the cosine between the direction (0, 0, -1) and the light-to-vertex vector,
    // raised to the exponent 128, inside the 90-degree cone.
    const double spot_factor = spot ? std::pow(std::max(0.0, to_light[2]), 128) : 1.0;

    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const double colour = 0.2 * ambient[i] + spot_factor * (diffuse_factor * diffuse[i] +
                                                                specular_factor * specular[i]);
        rgb[i] = static_cast<int>(std::lround(std::min(1.0, colour) * 255));
    }
    *x = 250 + 250 * (3 * vertex[0] / -vertex[2]) / 2;
    return {rgb[0], rgb[1], rgb[2]};
}

TEST(Spotlight, SphereLitByTheLightAndNarrowedByTheSpot)
{
    const Result run = RunProgram("spotlight", "key s");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const double theta : {27.0, 45.0}) { // vertices of the 40-stack sphere
        SCOPED_TRACE(theta);
        double x;
        const Rgb all_round = LitBrassSphere(theta, false, &x);
        const Rgb spot = LitBrassSphere(theta, true, &x);
        const Rgb before = run.FrameBefore(0).Pixel(static_cast<int>(x), 250);
        const Rgb after = run.LastFrame().Pixel(static_cast<int>(x), 250);
        EXPECT_TRUE(session::Near(before, all_round, 3))
            << before.r << " " << before.g << " " << before.b;
        EXPECT_TRUE(session::Near(after, spot, 3)) << after.r << " " << after.g << " " << after.b;
    }
}

TEST(Spotlight, DraggingTurnsTheObjectButNotTheLight)
{
    // The teapot lit from 45 degrees to the right, then turned by 60 degrees about Y.
    const Result run =
        RunProgram("spotlight", "menu Obiekt > Czajnik\n" + Repeat("special RIGHT", 9) +
                                    "drag 100 250 350 250 5");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &before = run.FrameBefore(10);
    const Frame &after = run.LastFrame();
    EXPECT_NE(before.pixels, after.pixels);
    for (const char *name : {"GL_POSITION", "GL_SPOT_DIRECTION"})
        EXPECT_EQ(Line(after, name), Line(before, name));

    // The mean brightness of the teapot's pixels on each side of the middle.
    for (const Frame *frame : {&before, &after}) {
        double sum[2] = {0, 0};
        int count[2] = {0, 0};
        for (int y = 100; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const Rgb c = frame->Pixel(x, y);
                if (session::Near(c, {255, 255, 255}, 0) || Marker(c))
                    continue;
                sum[x >= 250] += c.r + c.g + c.b;
                ++count[x >= 250];
            }
        }
        ASSERT_GT(count[0], 1000);
        ASSERT_GT(count[1], 1000);
        EXPECT_GT(sum[1] / count[1], 1.5 * sum[0] / count[0]);
    }
}

TEST(Spotlight, StartUpCheck)
{
    const char *missing = "Brak rozszerzenia ARB_window_pos!\n";
    struct Case {
        const char *name;
        const char *setup;
        const char *message; // null: the program runs
    };
    const Case cases[] = {
        {"1.4 takes the core function", "gl_version 1.4\nnull_proc glWindowPos2iARB", nullptr},
        {"1.3 with the extension takes the ARB function",
         "gl_version 1.3 Mesa\nnull_proc glWindowPos2i", nullptr},
        {"1.3 without the extension", "gl_version 1.3\nremove_extension GL_ARB_window_pos",
         missing},
        {"no address for the promised core function", "null_proc glWindowPos2i", missing},
        {"a version that does not start with digits", "gl_version OpenGL 2.1",
         "Bledny format wersji OpenGL\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("spotlight", c.setup);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0);
        if (c.message == nullptr) {
            EXPECT_TRUE(run.script_done) << run.ToString();
            EXPECT_EQ(run.out, "");
            ExpectSevenLinesInPlace(run.LastFrame());
        } else {
            EXPECT_EQ(run.out, c.message);
            EXPECT_FALSE(run.reached_main_loop);
            EXPECT_TRUE(run.frames.empty());
        }
    }
}

TEST(Spotlight, ExitEntryEndsWithStatusZero)
{
    const Result run = RunProgram("spotlight", "menu Wyjscie\nkey s");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{30});
}

// A drag turns the object: after a quarter turn about X a quarter turn about Y turns the lit
// picture in the window, since the light, unturned, shines along the line of sight. The text
// lines, black, stay where they are.
TEST(Spotlight, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "spotlight", "drag 250 50 250 425 5\n", "drag 50 250 425 250 5\n",
        [](Rgb c) {
            return !test_helpers::IsWhite(c) && !test_helpers::Is(c, {0, 0, 0});
        },
        2);
}

} // namespace
