// View control shared by the programs: the view volume of the two aspect modes, the "+"/"-"
// step rule, the rotating and panning mouse drags, the arrow keys and the re-projection step.
// Each program keeps its own callbacks and calls these from them.
#pragma once

// One side of the view volume for each of glFrustum/glOrtho's first four arguments.
struct ViewVolume {
    double left, right, bottom, top;
};

// The volume with half-width `half` for a width x height window. With `keep_proportions`
// false (the "whole window" mode) it is (-half, half, -half, half) whatever the window's shape;
// with it true (the 1:1 mode) the longer side of the window is widened so that one unit is
// as long across as up. Returns false, leaving `volume` untouched, when the 1:1 mode meets a
// window of zero width or height: the caller then makes no projection call.
bool AspectVolume(bool keep_proportions, double half, int width, int height, ViewVolume *volume);

// "+" adds `step`; "-" subtracts it only while the value is greater than the step, so the
// value never reaches zero. The arithmetic is done in double precision and stored as float.
void StepUp(float *value, double step);
void StepDown(float *value, double step);

// The left mouse button as the drag handlers see it.
struct DragState {
    int button_state; // GLUT_UP or GLUT_DOWN
    int button_x, button_y;
};
extern const DragState DRAG_IDLE; // button up at (0, 0)

// The MouseButton rule: only the left button is tracked; a press remembers where it happened.
void TrackLeftButton(DragState *drag, int button, int state, int x, int y);

// Rotating drag: a drag across the whole width turns the scene by `factor` degrees about Y
// (rightwards positive), one across the whole height by `factor` degrees about X (downwards
// positive). Returns false and changes nothing unless the left button is down.
bool DragRotate(DragState *drag, int x, int y, int width, int height, double factor, float *rotatex,
                float *rotatey);

// Panning drag: a drag across the whole window moves the scene by `factor` units, rightwards
// and upwards with the mouse. Returns false and changes nothing unless the left button is down.
bool DragPan(DragState *drag, int x, int y, int width, int height, double factor, float *translatex,
             float *translatey);

// Arrow keys: left/right turn about Y, up/down about X, by `step` degrees.
// Returns false for any other key.
bool ArrowRotate(int key, double step, float *rotatex, float *rotatey);

// The re-projection step: calls `reshape` with the current window size.
void Reproject(void (*reshape)(int width, int height));

// Adds the two aspect entries to the current menu: "Aspekt obrazu - całe okno" with
// `full_window` and "Aspekt obrazu 1:1" with `aspect_1_1`.
void AddAspectEntries(int full_window, int aspect_1_1);
