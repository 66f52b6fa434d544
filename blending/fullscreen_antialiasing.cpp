// Full-screen antialiasing: a lit green torus drawn without pause, smoothed in one of three
// ways chosen from the menu. The accumulation buffer averages 9, 25 or 49 renderings of the
// scene, each with the projection shifted by a fraction of a pixel on a square grid; hardware
// multisampling smooths it in one pass where the window has sample buffers; or it is drawn
// plainly. The frame rate, measured over periods of 500 frames, shows what each way costs.
//
// OpenGL starts with GL_MULTISAMPLE enabled. The program disables it once the window exists
// and enables it only around the torus in the multisampling mode, so that on a window with
// sample buffers the other modes are not multisampled as well.
//
// Mouse: dragging with the left button turns the torus.

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cstdlib>

#include "blending/jitter.h"
#include "common/frame_rate.h"
#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/startup_check.h"
#include "common/text_overlay.h"
#include "common/view.h"

namespace {

// Menu identifiers: the three accumulation grids, multisampling, none, the two aspect modes,
// then the exit entry.
enum {
    ACCUM_3X3,
    ACCUM_5X5,
    ACCUM_7X7,
    MULTISAMPLE,
    NO_ANTIALIASING,
    FULL_WINDOW,
    ASPECT_1_1,
    EXIT,
};

const double DRAG_FACTOR = 120.0;
const GLdouble NEAR_PLANE = 3.0, FAR_PLANE = 7.0;
const GLdouble HALF_WIDTH = 2.0; // of the projection's window at the near plane
const int FRAME_RATE_PERIOD = 500;

int aa_mode = ACCUM_3X3;
int jitter_radius = 1; // the grid has 2 * jitter_radius + 1 shifts per axis
int aspect = FULL_WINDOW;
DragState drag = DRAG_IDLE;
float rotatex = 0.0, rotatey = 0.0;
FrameRateMeter frame_rate = {FRAME_RATE_PERIOD, 0, 0, "FPS:"};

// The frame's view volume, moved by (dx, dy) at the near plane without changing its size;
// no volume (the 1:1 mode in a window of zero width or height) leaves no projection.
void SetProjection(const ViewVolume *volume, float dx, float dy)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (volume != nullptr)
        glFrustum(volume->left + dx, volume->right + dx, volume->bottom + dy, volume->top + dy,
                  NEAR_PLANE, FAR_PLANE);
}

// One rendering of the scene under the projection set last.
void DrawTorus(bool multisample)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glColor4fv(named_colours[Green]);
    if (multisample)
        glEnable(GL_MULTISAMPLE);
    glutSolidTorus(0.5, 1.5, 50, 40);
    if (multisample)
        glDisable(GL_MULTISAMPLE);
}

// The average of (2r + 1)^2 renderings, the projection shifted by each point of the grid: the
// accumulation buffer sums them with equal weights and returns the sum to the colour buffer.
void DrawAccumulated(const ViewVolume *volume, int radius)
{
    const int side = 2 * radius + 1;
    const float weight = 1.0f / static_cast<float>(side * side);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    glClear(GL_ACCUM_BUFFER_BIT);
    for (int i = -radius; i <= radius; ++i) {
        for (int j = -radius; j <= radius; ++j) {
            SetProjection(volume, JitterOffset(j, radius, viewport[2]),
                          JitterOffset(i, radius, viewport[3]));
            DrawTorus(false);
            glAccum(GL_ACCUM, weight);
        }
    }
    glAccum(GL_RETURN, 1.0);
}

void Display()
{
    BeginMeasuredFrame(frame_rate, MonotonicMilliseconds);

    const GLfloat *white = named_colours[White];
    glClearColor(white[0], white[1], white[2], white[3]);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_NORMALIZE);

    // The window's size is read once a frame; every pass shifts the same volume.
    ViewVolume view;
    const ViewVolume *volume =
        AspectVolume(aspect == ASPECT_1_1, HALF_WIDTH, glutGet(GLUT_WINDOW_WIDTH),
                     glutGet(GLUT_WINDOW_HEIGHT), &view)
            ? &view
            : nullptr;
    if (aa_mode == MULTISAMPLE || aa_mode == NO_ANTIALIASING) {
        SetProjection(volume, 0.0f, 0.0f);
        DrawTorus(aa_mode == MULTISAMPLE);
    } else {
        DrawAccumulated(volume, jitter_radius);
    }

    // The text on the near plane, under the projection of the last pass.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -3.0);
    glColor4fv(named_colours[Black]);

    EndMeasuredFrame(frame_rate, MonotonicMilliseconds);
    DrawString(-1.98f, -1.98f, frame_rate.text);

    glFlush();
    glutSwapBuffers();
}

// The projection is set by every frame, for every pass.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    Display();
}

void MouseButton(int button, int state, int x, int y)
{
    TrackLeftButton(&drag, button, state, x, y);
}

void MouseMotion(int x, int y)
{
    if (DragRotate(&drag, x, y, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT),
                   DRAG_FACTOR, &rotatex, &rotatey))
        glutPostRedisplay();
}

void Menu(int value)
{
    switch (value) {
    case ACCUM_3X3:
    case ACCUM_5X5:
    case ACCUM_7X7:
        // A new grid shows "FPS:" alone until the running period ends.
        aa_mode = value;
        jitter_radius = value - ACCUM_3X3 + 1;
        ClearFrameRateText(frame_rate);
        Display();
        break;
    case MULTISAMPLE:
    case NO_ANTIALIASING:
        aa_mode = value;
        Display();
        break;
    case FULL_WINDOW:
    case ASPECT_1_1:
        aspect = value;
        Reproject(Reshape);
        break;
    case EXIT:
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_ACCUM | GLUT_DEPTH | GLUT_MULTISAMPLE);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Antyaliasing pełnoekranowy");
    glDisable(GL_MULTISAMPLE); // on by default; only the multisampling mode enables it

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int antialiasing_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Bufor akumulacyjny 3x3").bytes, ACCUM_3X3);
    glutAddMenuEntry(GlutText("Bufor akumulacyjny 5x5").bytes, ACCUM_5X5);
    glutAddMenuEntry(GlutText("Bufor akumulacyjny 7x7").bytes, ACCUM_7X7);
    glutAddMenuEntry(GlutText("Wielopróbkowanie").bytes, MULTISAMPLE);
    glutAddMenuEntry(GlutText("Wyłączony").bytes, NO_ANTIALIASING);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Antyaliasing").bytes, antialiasing_menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    if (!HasAccumulationBuffer())
        StartupFailure({"Brak bufora akumulacji!"});

    glutIdleFunc(Display);
    glutMainLoop();
    return 0;
}
