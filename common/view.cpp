/*
 * View helpers shared by the programs: an orthographic volume fitted to the window's proportions,
 * steps for positive values, arrow-key rotation, and left-button dragging that turns mouse travel
 * into rotation or panning. The program keeps a DragState; TrackLeftButton records the press, and
 * DragRotate or DragPan measure each move from the last one and move the anchor on.
 */
#include "common/view.h"

#include <GL/freeglut.h>

#include "common/glut_text.h"

bool AspectVolume(bool keep_proportions, double half, int width, int height, ViewVolume *volume)
{
    if (!keep_proportions) {
        *volume = {-half, half, -half, half};
        return true;
    }
    // The shorter side keeps ±half and the longer stretches: a 400 x 800 window gives x ±half and
    // y ±2·half.
    if (width < height && width > 0) {
        const double stretch = static_cast<double>(height) / width;
        *volume = {-half, half, -half * stretch, half * stretch};
        return true;
    }
    if (width >= height && height > 0) {
        const double stretch = static_cast<double>(width) / height;
        *volume = {-half * stretch, half * stretch, -half, half};
        return true;
    }
    // With a zero or negative side the volume is left unwritten and the caller learns it from
    // false.
    return false;
}

void StepUp(float *value, double step)
{
    *value = static_cast<float>(*value + step);
}

void StepDown(float *value, double step)
{
    // Steps down only while the result stays above zero: at 0.5 with step 1 the value stays 0.5.
    if (*value > step)
        *value = static_cast<float>(*value - step);
}

const DragState DRAG_IDLE = {GLUT_UP, 0, 0};

void TrackLeftButton(DragState *drag, int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON)
        return;
    drag->button_state = state;
    if (state == GLUT_DOWN) {
        drag->button_x = x;
        drag->button_y = y;
    }
}

// The mouse's travel since the last event, scaled so that the window's full width or height
// gives `factor`: `across` rightwards, `up` upwards on the screen (GLUT's y grows downwards).
static bool DragTravel(DragState *drag, int x, int y, int width, int height, double factor,
                       double *across, double *up)
{
    if (drag->button_state != GLUT_DOWN)
        return false;
    *across = factor / width * (x - drag->button_x);
    *up = factor / height * (drag->button_y - y);
    // The anchor follows each event, so the next travel is measured from here rather than from the
    // press.
    drag->button_x = x;
    drag->button_y = y;
    return true;
}

bool DragRotate(DragState *drag, int x, int y, int width, int height, double factor, float *rotatex,
                float *rotatey)
{
    double across, up;
    if (!DragTravel(drag, x, y, width, height, factor, &across, &up))
        return false;
    *rotatey = static_cast<float>(*rotatey + across);
    *rotatex = static_cast<float>(*rotatex - up);
    return true;
}

bool DragPan(DragState *drag, int x, int y, int width, int height, double factor, float *translatex,
             float *translatey)
{
    double across, up;
    if (!DragTravel(drag, x, y, width, height, factor, &across, &up))
        return false;
    *translatex = static_cast<float>(*translatex + across);
    *translatey = static_cast<float>(*translatey + up);
    return true;
}

bool ArrowRotate(int key, double step, float *rotatex, float *rotatey)
{
    switch (key) {
    case GLUT_KEY_LEFT:
        *rotatey = static_cast<float>(*rotatey - step);
        return true;
    case GLUT_KEY_UP:
        *rotatex = static_cast<float>(*rotatex - step);
        return true;
    case GLUT_KEY_RIGHT:
        *rotatey = static_cast<float>(*rotatey + step);
        return true;
    case GLUT_KEY_DOWN:
        *rotatex = static_cast<float>(*rotatex + step);
        return true;
    default:
        return false;
    }
}

void Reproject(void (*reshape)(int width, int height))
{
    // Reruns the program's reshape with the window's present size, so a changed projection setting
    // takes effect without a resize.
    reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void AddAspectEntries(int full_window, int aspect_1_1)
{
    glutAddMenuEntry(GlutText("Aspekt obrazu - całe okno").bytes, full_window);
    glutAddMenuEntry(GlutText("Aspekt obrazu 1:1").bytes, aspect_1_1);
}
