// NURBS curve: one curve of order 5 drawn by the GLU NURBS renderer from five control points
// (it passes through the first and the last only), each marked by a small red square that can be dragged with the left mouse button.
// The square under the pointer is found in OpenGL's selection mode: the curve and every square
// are drawn under names of their own into a pick region of 2 x 2 pixels round the pointer, and
// the first name hit is the one picked. The renderer's sampling tolerance, the longest segment
// in pixels that may stand for a piece of the curve, is printed in the lower-left corner.
//
// Keys: "+" and "-" raise and lower the sampling tolerance by 10 (not below 10).
// Mouse: dragging a square with the left button moves its control point.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/text_overlay.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { EXIT };

// Selection names: the curve, then control point i as FIRST_POINT_NAME + i.
const GLuint CURVE_NAME = 1;
const GLuint FIRST_POINT_NAME = 2;
const int POINT_COUNT = 5;

// A pick can end at most six hit records, one for each name that something is drawn under
// (the curve and the five squares; nothing is drawn under the name 0 pushed first), and with
// one name on the stack a record is four values: the name count, the least and greatest
// depth, the name. 6 * 4 = 24 values fit the buffer with room to spare, so selection never
// overflows it.
const int SELECT_BUFFER_SIZE = 64;

const double TOLERANCE_STEP = 10.0;

// In window pixels, origin at the lower left.
GLfloat control_points[POINT_COUNT][3] = {
    {50.0, 50.0, 0.0},  {250.0, 250.0, 0.0}, {50.0, 450.0, 0.0},
    {450.0, 50.0, 0.0}, {450.0, 450.0, 0.0},
};

// Five zeros and five ones: with five control points and order 5 the curve is one polynomial
// piece of degree 4, a Bezier curve from the first control point to the last.
const GLfloat knots[10] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0};

float tolerance = 20.0;

// The name of the control point being dragged, or 0 for none.
GLuint selected = 0;

DragState drag = DRAG_IDLE;

// The matrices and viewport the window's frames are drawn with, while Pick draws into its
// pick region; null otherwise.
struct Sampling {
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
};
const Sampling *pick_sampling = nullptr;

// The curve and the squares under their selection names: drawn into the window by Display,
// and into the pick region by Pick.
void DrawScene()
{
    glInitNames();
    glPushName(0);
    glLoadName(CURVE_NAME);

    glLineWidth(2.0);
    glColor3fv(named_colours[Black]);

    // GLU only reads the knots; its declaration asks for a pointer to changeable ones.
    GLUnurbs *renderer = gluNewNurbsRenderer();
    gluBeginCurve(renderer);
    gluNurbsProperty(renderer, GLU_SAMPLING_TOLERANCE, tolerance);
    // GLU measures the tolerance in pixels through the current matrices, which for a pick
    // magnify its 2 x 2 region to the whole viewport. Sampled through the window's own
    // matrices, the picked curve is the very polyline on screen, not one of many thousand
    // tiny segments.
    if (pick_sampling != nullptr) {
        gluNurbsProperty(renderer, GLU_AUTO_LOAD_MATRIX, GL_FALSE);
        gluLoadSamplingMatrices(renderer, pick_sampling->modelview, pick_sampling->projection,
                                pick_sampling->viewport);
    }
    gluNurbsCurve(renderer, 10, const_cast<GLfloat *>(knots), 3, &control_points[0][0], 5,
                  GL_MAP1_VERTEX_3);
    gluEndCurve(renderer);
    gluDeleteNurbsRenderer(renderer);

    glColor3fv(named_colours[Red]);
    for (int i = 0; i < POINT_COUNT; ++i) {
        const GLfloat *point = control_points[i];
        glLoadName(FIRST_POINT_NAME + i);
        glRectf(point[0] - 5, point[1] - 5, point[0] + 5, point[1] + 5);
    }
}

void Display()
{
    const GLfloat *white = named_colours[White];
    glClearColor(white[0], white[1], white[2], white[3]);
    glClear(GL_COLOR_BUFFER_BIT);

    DrawScene();

    char line[64];
    std::snprintf(line, sizeof line, "GLU_SAMPLING_TOLERANCE = %f", tolerance);
    glColor3fv(named_colours[Black]);
    DrawString(2.0f, 2.0f, line);

    glFlush();
    glutSwapBuffers();
}

// Picks what lies under the window position (x, y) (origin at the top left): the scene is
// drawn in selection mode into a 2 x 2 pixel region round it. Only the first hit counts, and
// the curve comes first, so a region that touches the curve picks no control point. The pass
// neither clears nor swaps: the window keeps showing the last frame. The text is left out:
// drawn after the squares it would carry the last one's name, FIRST_POINT_NAME + 4 (6), and a
// pick where it starts would take it for that control point.
void Pick(int x, int y)
{
    GLuint select_buffer[SELECT_BUFFER_SIZE];
    glSelectBuffer(SELECT_BUFFER_SIZE, select_buffer);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    selected = 0;
    // An empty viewport shows nothing to pick, and an empty volume is an error to OpenGL.
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return;

    Sampling sampling;
    glGetFloatv(GL_MODELVIEW_MATRIX, sampling.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, sampling.projection);
    std::copy(viewport, viewport + 4, sampling.viewport);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, 2.0, 2.0, viewport);
    gluOrtho2D(0, viewport[2], 0, viewport[3]);

    glRenderMode(GL_SELECT);
    pick_sampling = &sampling;
    DrawScene();
    pick_sampling = nullptr;
    const GLint hits = glRenderMode(GL_RENDER);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();

    // The first record: name count, least depth, greatest depth, name.
    if (hits > 0 && select_buffer[3] > CURVE_NAME)
        selected = select_buffer[3];
}

// One unit is one pixel, with the origin at the lower-left corner. A window with no width or
// height shows nothing, and a volume of no width or height is an error to OpenGL: the
// projection then stays the identity.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (width > 0 && height > 0)
        gluOrtho2D(0, width, 0, height);
    Display();
}

void Keyboard(unsigned char key, int, int)
{
    if (key == '+')
        StepUp(&tolerance, TOLERANCE_STEP);
    else if (key == '-')
        StepDown(&tolerance, TOLERANCE_STEP);
    Display();
}

// A press picks and arms dragging, a release picks once more where it happens and disarms it.
void MouseButton(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON)
        return;
    Pick(x, y);
    glutPostRedisplay();
    TrackLeftButton(&drag, button, state, x, y);
}

// Moves the picked control point by the pointer's travel since the last event taken. Events
// on or beyond the window's border are not taken: when the pointer comes back, the point
// jumps by the whole way it went outside.
void MouseMotion(int x, int y)
{
    if (x <= 0 || x >= glutGet(GLUT_WINDOW_WIDTH) || y <= 0 || y >= glutGet(GLUT_WINDOW_HEIGHT) ||
        drag.button_state != GLUT_DOWN)
        return;
    if (selected >= FIRST_POINT_NAME && selected < FIRST_POINT_NAME + POINT_COUNT) {
        GLfloat *point = control_points[selected - FIRST_POINT_NAME];
        point[0] += x - drag.button_x;
        point[1] += drag.button_y - y; // window y grows downwards
    }
    drag.button_x = x;
    drag.button_y = y;
    glutPostRedisplay();
}

void Menu(int value)
{
    switch (value) {
    case EXIT:
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Krzywa NURBS");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
