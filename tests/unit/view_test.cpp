#include "common/view.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

struct VolumeCase {
    bool keep_proportions;
    double half;
    int width, height;
    bool projected;
    ViewVolume expected;
};

TEST(AspectVolume, FollowsTheModeAndTheWindowShape)
{
    const VolumeCase cases[] = {
        // The whole-window mode ignores the window's shape, even a zero size.
        {false, 2, 800, 400, true, {-2, 2, -2, 2}},
        {false, 10, 0, 300, true, {-10, 10, -10, 10}},
        {false, 1, 0, 0, true, {-1, 1, -1, 1}},
        // The 1:1 mode widens the longer side.
        {true, 2, 800, 400, true, {-4, 4, -2, 2}},
        {true, 2, 400, 800, true, {-2, 2, -4, 4}},
        {true, 2, 400, 400, true, {-2, 2, -2, 2}},
        {true, 10, 300, 200, true, {-15, 15, -10, 10}},
        {true, 2, 1, 3, true, {-2, 2, -6, 6}},
        // ... and leaves the projection alone for a window with no width or height.
        {true, 2, 0, 400, false, {}},
        {true, 2, 400, 0, false, {}},
        {true, 2, 0, 0, false, {}},
    };
    for (const VolumeCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "keep " << c.keep_proportions << ", " << c.width << "x" << c.height);
        ViewVolume volume = {99, 99, 99, 99};
        EXPECT_EQ(AspectVolume(c.keep_proportions, c.half, c.width, c.height, &volume),
                  c.projected);
        const ViewVolume expected = c.projected ? c.expected : ViewVolume{99, 99, 99, 99};
        EXPECT_DOUBLE_EQ(volume.left, expected.left);
        EXPECT_DOUBLE_EQ(volume.right, expected.right);
        EXPECT_DOUBLE_EQ(volume.bottom, expected.bottom);
        EXPECT_DOUBLE_EQ(volume.top, expected.top);
    }
}

TEST(AspectVolume, ComputesTheQuotientInDoublePrecision)
{
    ViewVolume volume;
    ASSERT_TRUE(AspectVolume(true, 2, 500, 300, &volume));
    EXPECT_DOUBLE_EQ(volume.right, 2.0 * 500.0 / 300.0);
}

// Presses "-" until it stops changing the value; returns the number of presses that did.
int PressMinusUntilStuck(float *value, double step)
{
    int presses = 0;
    for (int i = 0; i < 1000; ++i) {
        const float before = *value;
        StepDown(value, step);
        if (*value == before)
            break;
        ++presses;
    }
    return presses;
}

TEST(StepRule, MinusStopsBeforeTheValueReachesZero)
{
    struct Case {
        double step;
        int presses;
        float last;
    };
    // With 0.01 the float drifts: the 99th press leaves a value just above the step, so a
    // hundredth is allowed and leaves a tiny positive scale.
    const Case cases[] = {{0.1, 9, 0.09999993f}, {0.05, 19, 0.04999984f}, {0.01, 100, 0.00000066f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        float value = 1.0f;
        EXPECT_EQ(PressMinusUntilStuck(&value, c.step), c.presses);
        EXPECT_NEAR(value, c.last, 1e-8);
        EXPECT_GT(value, 0.0f);
        StepDown(&value, c.step); // further presses change nothing
        EXPECT_NEAR(value, c.last, 1e-8);
    }
}

TEST(StepRule, MinusComparesInDoublePrecision)
{
    // 0.1f is a little above 0.1, so one more press is allowed, leaving a tiny positive value.
    float value = 0.1f;
    StepDown(&value, 0.1);
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 1e-8f);
    StepDown(&value, 0.1);
    EXPECT_GT(value, 0.0f);
}

TEST(StepRule, PlusAddsTheStepStoredAsFloat)
{
    float value = 1.0f;
    StepUp(&value, 0.1);
    EXPECT_EQ(value, static_cast<float>(1.0 + 0.1));
    for (int i = 0; i < 9; ++i)
        StepDown(&value, 0.1);
    StepUp(&value, 0.05);
    EXPECT_GT(value, 0.1f);
}

TEST(Drag, RotatesByTheFactorPerWindowExtent)
{
    DragState drag = DRAG_IDLE;
    float rotatex = 0, rotatey = 0;
    TrackLeftButton(&drag, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    // Across the whole width rightwards, then the whole height downwards.
    EXPECT_TRUE(DragRotate(&drag, 500, 100, 400, 200, 120, &rotatex, &rotatey));
    EXPECT_FLOAT_EQ(rotatey, 120);
    EXPECT_FLOAT_EQ(rotatex, 0);
    EXPECT_TRUE(DragRotate(&drag, 500, 300, 400, 200, 120, &rotatex, &rotatey));
    EXPECT_FLOAT_EQ(rotatex, 120);
    EXPECT_FLOAT_EQ(rotatey, 120);
    // Half back, up and left.
    EXPECT_TRUE(DragRotate(&drag, 300, 200, 400, 200, 120, &rotatex, &rotatey));
    EXPECT_FLOAT_EQ(rotatey, 60);
    EXPECT_FLOAT_EQ(rotatex, 60);
    EXPECT_EQ(drag.button_x, 300);
    EXPECT_EQ(drag.button_y, 200);
}

TEST(Drag, FactorPerWindowExtentIsNotRoundedToWholeDegreesAPixel)
{
    // 500 degrees a width or height: a pixel is half a degree in a window 1000 pixels across,
    // a third of one in a window 1500 high and 500 / 333 of one in a window 333 across.
    struct Case {
        int width, height, x, y;
        float rotatex, rotatey;
    };
    const Case cases[] = {
        {1000, 400, 101, 100, 0, 0.5f},
        {400, 1500, 100, 101, 1.0f / 3, 0},
        {333, 333, 99, 100, 0, -500.0f / 333},
    };
    for (const Case &c : cases) {
        DragState drag = DRAG_IDLE;
        float rotatex = 0, rotatey = 0;
        TrackLeftButton(&drag, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
        EXPECT_TRUE(DragRotate(&drag, c.x, c.y, c.width, c.height, 500, &rotatex, &rotatey));
        EXPECT_FLOAT_EQ(rotatex, c.rotatex);
        EXPECT_FLOAT_EQ(rotatey, c.rotatey);
    }
}

TEST(Drag, PansRightwardsAndUpwardsWithTheMouse)
{
    DragState drag = DRAG_IDLE;
    float translatex = 0, translatey = 0;
    TrackLeftButton(&drag, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 500);
    EXPECT_TRUE(DragPan(&drag, 500, 0, 500, 500, 22, &translatex, &translatey));
    EXPECT_FLOAT_EQ(translatex, 22);
    EXPECT_FLOAT_EQ(translatey, 22);
    EXPECT_TRUE(DragPan(&drag, 250, 250, 500, 500, 22, &translatex, &translatey));
    EXPECT_FLOAT_EQ(translatex, 11);
    EXPECT_FLOAT_EQ(translatey, 11);
}

TEST(Drag, OnlyTheLeftButtonDrags)
{
    DragState drag = DRAG_IDLE;
    float a = 5, b = 7;
    // Motion before any press changes nothing.
    EXPECT_FALSE(DragRotate(&drag, 300, 300, 400, 400, 120, &a, &b));
    EXPECT_FALSE(DragPan(&drag, 300, 300, 400, 400, 22, &a, &b));
    // Other buttons are not tracked.
    for (int button : {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4}) {
        TrackLeftButton(&drag, button, GLUT_DOWN, 10, 10);
        EXPECT_EQ(drag.button_state, GLUT_UP);
        EXPECT_FALSE(DragRotate(&drag, 300, 300, 400, 400, 120, &a, &b));
    }
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 7);
    // A released left button ends the drag where the last motion left it.
    TrackLeftButton(&drag, GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 20);
    EXPECT_EQ(drag.button_x, 10);
    EXPECT_EQ(drag.button_y, 20);
    TrackLeftButton(&drag, GLUT_LEFT_BUTTON, GLUT_UP, 90, 90);
    EXPECT_EQ(drag.button_x, 10);
    EXPECT_FALSE(DragRotate(&drag, 300, 300, 400, 400, 120, &a, &b));
    EXPECT_EQ(a, 5);
}

TEST(ArrowKeys, TurnTheSceneByTheStep)
{
    struct Case {
        int key;
        float rotatex, rotatey;
    };
    const Case cases[] = {
        {GLUT_KEY_LEFT, 0, -1},
        {GLUT_KEY_UP, -1, 0},
        {GLUT_KEY_RIGHT, 0, 1},
        {GLUT_KEY_DOWN, 1, 0},
    };
    for (const Case &c : cases) {
        float rotatex = 0, rotatey = 0;
        EXPECT_TRUE(ArrowRotate(c.key, 1.0, &rotatex, &rotatey));
        EXPECT_EQ(rotatex, c.rotatex);
        EXPECT_EQ(rotatey, c.rotatey);
    }
    float rotatex = 3, rotatey = 4;
    for (int key : {GLUT_KEY_F1, GLUT_KEY_HOME, GLUT_KEY_PAGE_UP, 0}) {
        EXPECT_FALSE(ArrowRotate(key, 1.0, &rotatex, &rotatey));
    }
    EXPECT_EQ(rotatex, 3);
    EXPECT_EQ(rotatey, 4);
}

} // namespace
