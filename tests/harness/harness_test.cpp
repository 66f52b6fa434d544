// The scripted session itself, on a probe program that prints what it receives.

#include "monotonic_clock.h"
#include "session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using session::Result;
using session::RunProgram;

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(Session, RecordsWindowCallbacksAndMenuTree)
{
    const Result run = RunProgram("harness_probe", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // RGB, DOUBLE, DEPTH
    EXPECT_EQ(run.window_width, 320);
    EXPECT_EQ(run.window_height, 240);
    EXPECT_EQ(run.titles, std::vector<std::string>{"Pr\363ba"});
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "keyboard", "special",
                                                       "mouse", "motion", "idle"}));
    ASSERT_EQ(run.menus.size(), 2u);
    const std::vector<session::MenuEntry> &main_menu = run.RightMenu();
    ASSERT_EQ(main_menu.size(), 2u);
    EXPECT_EQ(main_menu[0].label, "Opcje");
    EXPECT_TRUE(main_menu[0].submenu);
    EXPECT_EQ(main_menu[1].label, "Wyjscie");
    EXPECT_EQ(main_menu[1].value, 9);
    const std::vector<session::MenuEntry> &options = run.menus.at(main_menu[0].value);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1].label, "Druga \xF3");
    EXPECT_EQ(options[1].value, 2);
    EXPECT_TRUE(run.reached_main_loop);
}

TEST(Session, TimesEverySwapOnTheSharedMonotonicClock)
{
    const double before = session::MonotonicMilliseconds();
    const Result run = RunProgram("harness_probe", "capture off\nredisplay 5");
    const double after = session::MonotonicMilliseconds();
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 6u);
    EXPECT_GT(run.frames.front().swap_time, before);
    EXPECT_LT(run.frames.back().swap_time, after);
    for (size_t i = 1; i < run.frames.size(); ++i)
        EXPECT_GE(run.frames[i].swap_time, run.frames[i - 1].swap_time) << "frame " << i;
}

TEST(Session, GroupsBitmapCharactersIntoLinesWithTheirRasterPositions)
{
    const Result run = RunProgram("harness_probe", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const std::vector<session::TextLine> &text = run.LastFrame().text;
    ASSERT_EQ(text.size(), 3u);
    struct Expected {
        const char *text, *font;
        double x, y;
    };
    const Expected expected[] = {
        {"first", "9_BY_15", 10, 20},
        {"second \xB1", "9_BY_15", 10, 40},
        // GLUT skips a negative character (the byte 0xB1 as a signed char) without moving the
        // raster position, and a new font starts a new line.
        {"third", "HELVETICA_12", 10 + 7 * 9, 40},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(text[i].text, expected[i].text);
        EXPECT_EQ(text[i].font, expected[i].font);
        EXPECT_DOUBLE_EQ(text[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(text[i].y, expected[i].y);
        EXPECT_TRUE(text[i].valid);
    }
}

TEST(Session, RecordsGlutShapesWithTheirArgumentsAndOriginsInEachFrame)
{
    const Result run = RunProgram("harness_probe", "redisplay 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 2u);
    for (const session::Frame &frame : run.frames) {
        EXPECT_EQ(frame.shapes, (std::vector<std::string>{"glutWireTorus(2.5, 10, 8, 12)",
                                                          "glutSolidTetrahedron()"}));
        // Both drawn after a translation by (200, 100, 0) from the identity.
        ASSERT_EQ(frame.shape_origins.size(), 2u);
        for (const session::Point &origin : frame.shape_origins) {
            EXPECT_DOUBLE_EQ(origin.x, 200);
            EXPECT_DOUBLE_EQ(origin.y, 100);
            EXPECT_DOUBLE_EQ(origin.z, 0);
        }
    }
}

TEST(Session, LeavesTextAndShapesOutOfTheRecordWhenAsked)
{
    const Result full = RunProgram("harness_probe", "redisplay 3");
    const Result run =
        RunProgram("harness_probe", "contents off\nredisplay 2\ncontents on\nredisplay 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.frames.size(), 4u);
    ASSERT_EQ(full.frames.size(), 4u);
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const bool recorded = i == 0 || i == 3; // before "contents off" and after "contents on"
        EXPECT_EQ(run.frames[i].text.size(), recorded ? full.frames[i].text.size() : 0u) << i;
        EXPECT_EQ(run.frames[i].shapes,
                  recorded ? full.frames[i].shapes : std::vector<std::string>())
            << i;
        // The program's text and shapes are drawn all the same.
        EXPECT_EQ(run.frames[i].pixels, full.frames[i].pixels) << i;
    }
    EXPECT_FALSE(full.frames[1].text.empty());
    EXPECT_FALSE(full.frames[1].shapes.empty());
}

// A watched capability is reported for each shape as it stood when the shape was drawn.
TEST(Session, RecordsTheWatchedCapabilitiesEnabledForEachShape)
{
    const unsigned NORMALIZE = 0x0BA1, DITHER = 0x0BD0; // GL_NORMALIZE, GL_DITHER
    session::Options options;
    options.setup = {"watch_enabled 0x0BA1", "watch_enabled 3024"}; // hexadecimal or decimal
    const Result watched = RunProgram("harness_probe", "redisplay 1", options);
    ASSERT_TRUE(watched.script_done) << watched.ToString();
    ASSERT_GE(watched.frames.size(), 2u);
    for (const session::Frame &frame : watched.frames) {
        // GL_DITHER is on from the start; GL_NORMALIZE only around the tetrahedron.
        EXPECT_EQ(frame.shape_enabled,
                  (std::vector<std::vector<unsigned>>{{DITHER}, {NORMALIZE, DITHER}}));
    }
    // Nothing watched: nothing reported.
    const Result plain = RunProgram("harness_probe", "");
    ASSERT_TRUE(plain.script_done) << plain.ToString();
    EXPECT_EQ(plain.LastFrame().shape_enabled, (std::vector<std::vector<unsigned>>{{}, {}}));
}

TEST(Session, CapturesTheBackBufferOfEveryFrame)
{
    const Result run = RunProgram("harness_probe", "redisplay 2");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 3u);
    for (const session::Frame &frame : run.frames) {
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 240);
        EXPECT_TRUE(session::Near(frame.Pixel(300, 200), {0, 0, 255}, 0));
        EXPECT_TRUE(session::Near(frame.Pixel(0, 0), {0, 0, 255}, 0));
    }
    // A white glyph pixel of the first line, near its raster position.
    int white = 0;
    for (int y = 17; y < 32; ++y)
        for (int x = 10; x < 55; ++x)
            white += session::Near(run.LastFrame().Pixel(x, y), {255, 255, 255}, 0);
    EXPECT_GT(white, 20);
}

TEST(Session, CapturesStencilValuesWhenAsked)
{
    // The probe marks the left half of its 64 x 48 window with 5.
    const Result run = RunProgram("stencil_probe",
                                  "redisplay 1\nstencil on\nredisplay 1\nstencil off\nredisplay 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), 5u);
    const session::Frame &before = run.FrameBefore(1);
    const session::Frame &marked = run.FrameBefore(3);
    const session::Frame &after = run.LastFrame();
    EXPECT_TRUE(before.stencil.empty());
    EXPECT_TRUE(after.stencil.empty());
    EXPECT_FALSE(after.pixels.empty());
    ASSERT_EQ(marked.stencil.size(), 64u * 48u);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(marked.Stencil(x, y), x < 32 ? 5 : 0) << x << ", " << y;
    }
    EXPECT_TRUE(session::Near(marked.Pixel(10, 10), {0, 0, 0}, 0));
    EXPECT_EQ(marked.gl_error, 0u);
    EXPECT_THROW(before.Stencil(0, 0), std::out_of_range);
}

TEST(Session, DrivesInputCallbacks)
{
    const Result run = RunProgram("harness_probe", "key +\n"
                                                   "key 0x2d\n"
                                                   "special LEFT\n"
                                                   "special F1\n"
                                                   "press left 10 20\n"
                                                   "move 30 40\n"
                                                   "release left 30 40\n"
                                                   "drag 0 0 100 50 2\n"
                                                   "press middle 5 6\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const char *expected = "key 43 0 0\n"
                           "key 45 0 0\n"
                           "special 100\n"
                           "special 1\n"
                           "mouse 0 0 10 20\n"
                           "motion 30 40\n"
                           "mouse 0 1 30 40\n"
                           "mouse 0 0 0 0\n"
                           "motion 50 25\n"
                           "motion 100 50\n"
                           "mouse 0 1 100 50\n"
                           "mouse 1 0 5 6\n";
    EXPECT_TRUE(Contains(run.out, expected)) << run.out;
}

// A click is one step of the script: a press and a release of its button at its place.
TEST(Session, ClicksAsOneStepOfAPressAndARelease)
{
    const Result run =
        RunProgram("harness_probe", "click left 10 20\nclick right 5 6\nclick 1 7 8");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_TRUE(Contains(run.out, "mouse 0 0 10 20\nmouse 0 1 10 20\n"
                                  "mouse 2 0 5 6\nmouse 2 1 5 6\n"
                                  "mouse 1 0 7 8\nmouse 1 1 7 8\n"))
        << run.out;
    ASSERT_EQ(run.steps.size(), 3u);
    EXPECT_EQ(run.steps[0].line, "click left 10 20");
    EXPECT_EQ(run.steps[1].line, "click right 5 6");
}

TEST(Session, RepeatsAStepWrittenWithACount)
{
    // "key *" is the star key itself; "key * * 2" is that key twice; a count of 0 is no step.
    const Result run =
        RunProgram("harness_probe", "key + * 3\nkey *\nkey * * 2\nspecial LEFT  *  2\nkey - * 0\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_TRUE(Contains(run.out, "key 43 0 0\nkey 43 0 0\nkey 43 0 0\n"
                                  "key 42 0 0\nkey 42 0 0\nkey 42 0 0\n"
                                  "special 100\nspecial 100\n"))
        << run.out;
    EXPECT_FALSE(Contains(run.out, "key 45")) << run.out;
}

TEST(Session, ChoosesMenuEntriesByLabelPathOrIdentifier)
{
    const Result run = RunProgram("harness_probe", "menu Opcje > Druga ó\nmenu_id 1\nmenu Wyjscie");
    EXPECT_TRUE(Contains(run.out, "menu 2\nmenu 1\nmenu 9\n")) << run.out;
    EXPECT_EQ(run.chosen, (std::vector<int>{2, 1, 9}));
    // The program ended itself through its exit entry.
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
}

TEST(Session, ReportsScriptErrorsLoudly)
{
    const char *scripts[] = {
        "menu Opcje > Trzecia", "menu Opcje",      "menu Wyjscie > Dalej", "jump 3",
        "resize a b",           "key + * 1000000", "click left 10"};
    for (const char *script : scripts) {
        SCOPED_TRACE(script);
        const Result run = RunProgram("harness_probe", script);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 97);
        EXPECT_FALSE(run.harness_error.empty());
        EXPECT_FALSE(run.script_done);
    }
}

TEST(Session, RunsIdleAndTimerCallbacksOnlyWhenTheScriptSaysSo)
{
    const Result run = RunProgram("harness_probe", "pump\nidle 3\ntimer 5");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // No idle call or tick before the script asks; the timer stops re-arming after three.
    EXPECT_TRUE(Contains(run.out, "idle 1\nidle 2\nidle 3\n"
                                  "timer 1 value 100\ntimer 2 value 101\ntimer 3 value 102\n"))
        << run.out;
    EXPECT_FALSE(Contains(run.out, "idle 4"));
    EXPECT_FALSE(Contains(run.out, "timer 4"));
    // Armed at start-up and re-armed by the first two ticks, each time for 20 ms.
    EXPECT_EQ(run.timers, (std::vector<unsigned>{20, 20, 20}));
    // The frame drawn after the second tick left an invalid-enumerant error pending.
    int errors = 0;
    for (const session::Frame &frame : run.frames) {
        if (frame.gl_error != 0) {
            EXPECT_EQ(frame.gl_error, 0x0500u); // GL_INVALID_ENUM
            ++errors;
        }
    }
    EXPECT_GE(errors, 1);
}

TEST(Session, RunsFramesTheWayTheProgramAnimatesAndSamplesResidentMemory)
{
    const Result run = RunProgram("harness_probe", "capture off\nframes 20\nrss\nframes 30\nrss");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The probe's idle callback draws nothing and its timer stops after three ticks, so the
    // frames come from the ticks first, then from posted redisplays; each round tries idle.
    EXPECT_TRUE(Contains(run.out, "timer 3 value 102\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "idle 50\n")) << run.out;
    ASSERT_EQ(run.memory.size(), 2u);
    EXPECT_EQ(run.memory[0].frames, 1 + 20);
    EXPECT_EQ(run.memory[1].frames, 1 + 20 + 30);
    EXPECT_EQ(run.frames.size(), 1u + 20 + 30);
    for (const session::MemorySample &sample : run.memory) {
        EXPECT_GT(sample.bytes, 1L << 20);
        EXPECT_LT(sample.bytes, 4L << 30);
    }
}

TEST(Session, ResizesTheWindowAndCallsReshapeDirectly)
{
    const Result run = RunProgram("harness_probe", "resize 1 1\nresize 700 500\nreshape 0 77");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_TRUE(Contains(run.out, "reshape 1 1\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "reshape 700 500\nreshape 0 77\n")) << run.out;
    EXPECT_EQ(run.LastFrame().width, 700);
    EXPECT_EQ(run.LastFrame().height, 500);
}

TEST(Session, KeepsTheWindowWithinItsLimit)
{
    session::Options options;
    options.setup = {"window_limit 120"};
    const Result run =
        RunProgram("harness_probe", "resize 700 90\nresize 50 60\nreshape 0 300", options);
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The probe asks for a larger window than the limit: it gets the limit, and so does a
    // resize beyond it; a smaller resize and a direct reshape call are left as they are.
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frames.front().width, 120);
    EXPECT_EQ(run.frames.front().height, 120);
    EXPECT_TRUE(Contains(run.out, "reshape 120 90\nreshape 50 60\nreshape 0 300\n")) << run.out;
    EXPECT_EQ(run.LastFrame().width, 50);
    EXPECT_EQ(run.LastFrame().height, 60);
}

TEST(Session, KeepsEachExtentOfTheWindowWithinItsOwnLimit)
{
    session::Options options;
    options.setup = {"window_limit 400 100"};
    const Result run = RunProgram("harness_probe", "resize 700 300\nresize 50 60", options);
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The probe asks for 320 x 240: it keeps its width and gets the height's limit.
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frames.front().width, 320);
    EXPECT_EQ(run.frames.front().height, 100);
    EXPECT_TRUE(Contains(run.out, "reshape 400 100\nreshape 50 60\n")) << run.out;
}

TEST(Session, InjectsStartUpFaults)
{
    const Result plain = RunProgram("harness_probe", "");
    ASSERT_TRUE(plain.script_done) << plain.ToString();
    EXPECT_TRUE(Contains(plain.out, "window_pos listed 1 supported 1\n")) << plain.out;
    EXPECT_TRUE(Contains(plain.out, "glWindowPos2i found\n"));
    EXPECT_FALSE(Contains(plain.out, "max texture size 128\n"));
    EXPECT_FALSE(Contains(plain.out, "renderer GDI Generic\n"));

    const Result faulty = RunProgram("harness_probe", "gl_version 1.2 Fake Renderer\n"
                                                      "gl_renderer GDI Generic\n"
                                                      "remove_extension GL_ARB_window_pos\n"
                                                      "null_proc glWindowPos2i\n"
                                                      "max_texture_size 128\n");
    ASSERT_TRUE(faulty.script_done) << faulty.ToString();
    EXPECT_TRUE(Contains(faulty.out, "version 1.2 Fake Renderer\n"
                                     "renderer GDI Generic\n"
                                     "window_pos listed 0 supported 0\n"
                                     "glWindowPos2i null\n"
                                     "max texture size 128\n"))
        << faulty.out;
}

TEST(Session, SetsATessellatorPropertyForGluToCheck)
{
    // 100142 is the tolerance, which GLU takes from 0 to 1 and otherwise rejects with
    // GLU_INVALID_VALUE (100901) through the tessellator's error callback.
    const Result rejected = RunProgram("harness_probe", "glu_tess_property 100142 2");
    ASSERT_TRUE(rejected.script_done) << rejected.ToString();
    EXPECT_TRUE(Contains(rejected.out, "\ntess error 100901\n")) << rejected.out;
    for (const char *script : {"glu_tess_property 100142 0.5", ""}) {
        const Result accepted = RunProgram("harness_probe", script);
        ASSERT_TRUE(accepted.script_done) << accepted.ToString();
        EXPECT_FALSE(Contains(accepted.out, "tess error")) << accepted.out;
    }
}

TEST(Session, FixesTheCalendarTime)
{
    const Result fixed = RunProgram("harness_probe", "time 1234567");
    ASSERT_TRUE(fixed.script_done) << fixed.ToString();
    EXPECT_TRUE(Contains(fixed.out, "\ntime 1234567\n")) << fixed.out;
    const Result plain = RunProgram("harness_probe", "");
    ASSERT_TRUE(plain.script_done) << plain.ToString();
    EXPECT_FALSE(Contains(plain.out, "\ntime 1234567\n")) << plain.out;
    EXPECT_TRUE(Contains(plain.out, "\ntime 1")) << plain.out; // a time since 2001
}

TEST(Session, RecordsPerspectivesAsTheyArrive)
{
    const Result run = RunProgram("harness_probe", "reshape 320 0\nreshape 200 100");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.perspectives.size(), 3u); // the window's first reshape, then the two steps
    EXPECT_DOUBLE_EQ(run.perspectives[0].aspect, 320.0 / 240.0);
    EXPECT_TRUE(std::isinf(run.perspectives[1].aspect));
    const session::Perspective &last = run.perspectives[2];
    EXPECT_DOUBLE_EQ(last.fovy, 60.0);
    EXPECT_DOUBLE_EQ(last.aspect, 2.0);
    EXPECT_DOUBLE_EQ(last.z_near, 1.0);
    EXPECT_DOUBLE_EQ(last.z_far, 10.0);
    EXPECT_EQ(run.perspectives[0].next_frame, 0u);
}

TEST(Session, SavesTheLastFrameAsPng)
{
    const std::string path = testing::TempDir() + "probe-screenshot.png";
    std::remove(path.c_str());
    const Result run = RunProgram("harness_probe", "resize 200 100\nsave " + path);
    ASSERT_TRUE(run.script_done) << run.ToString();
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    const auto be32 = [&](size_t at) {
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 200); // IHDR width
    EXPECT_EQ(be32(20), 100); // IHDR height
    std::remove(path.c_str());
}

TEST(Session, RandomSessionIsRepeatableForASeed)
{
    // The probe prints the calendar time at start-up: fixed, so that only the session counts.
    const std::string script = "capture off\ntime 7\nrandom 7 150";
    const Result first = RunProgram("harness_probe", script);
    const Result second = RunProgram("harness_probe", script);
    ASSERT_TRUE(first.script_done) << first.ToString();
    ASSERT_TRUE(second.script_done) << second.ToString();
    EXPECT_EQ(first.out, second.out);
    // It reached every kind of input, never the exit entry, and captured no pixels.
    for (const char *kind :
         {"key ", "special ", "mouse 0 ", "motion ", "menu ", "reshape 0 ", "idle ", "timer "}) {
        EXPECT_TRUE(Contains(first.out, kind)) << kind;
    }
    EXPECT_FALSE(Contains(first.out, "menu 9"));
    for (const session::Frame &frame : first.frames)
        EXPECT_TRUE(frame.pixels.empty());
    const Result other = RunProgram("harness_probe", "capture off\ntime 7\nrandom 8 150");
    EXPECT_NE(first.out, other.out);
}

TEST(Session, RepeatWritesOneStepALine)
{
    EXPECT_EQ(session::Repeat("key +", 3), "key +\nkey +\nkey +\n");
    EXPECT_EQ(session::Repeat("key +", 0), "");
}

// The failures that checking a run against the wrong start-up expectation reports.
int StartUpFailures(const char *message)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        session::ExpectStartUp("harness_probe", {{"probe", "", message}}, [](const Result &) {});
    }
    return failures.size();
}

TEST(Session, ExpectStartUpTellsAnEndFromARun)
{
    // The probe prints its version at start-up and goes on drawing: expected to end, its
    // output, main loop and frames are wrong; expected to run silently, its output is.
    EXPECT_EQ(StartUpFailures("Brak rozszerzenia!\n"), 3);
    EXPECT_EQ(StartUpFailures(nullptr), 1);
}

} // namespace
