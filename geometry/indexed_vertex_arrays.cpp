// Indexed vertex arrays: a lit, coloured twenty-faced solid drawn with one indexed call. The
// normals and positions come from one interleaved array (glInterleavedArrays, GL_N3F_V3F), the
// colours from a separate colour array, the triangles from 60 byte indices.
// glDrawRangeElements (OpenGL 1.2 or EXT_draw_range_elements) draws them where the
// implementation offers it, with the range of indices used; glDrawElements otherwise, with the
// same picture.
//
// Keys: "+" and "-" scale the solid, the arrow keys turn it by one degree.
// Mouse: dragging with the left button turns the solid.

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/startup_check.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { FULL_WINDOW, ASPECT_1_1, EXIT };

const double SCALE_STEP = 0.05;
const double ARROW_STEP = 1.0;
const double DRAG_FACTOR = 120.0;

const int VERTEX_COUNT = 12;
const int INDEX_COUNT = 60;

// Normal components a, c (unit vectors along the directions of a regular icosahedron's
// corners) and position components p, q (a slightly flattened one).
const GLfloat A = 0.848013f, C = 0.529976f;
const GLfloat P = 0.667f, Q = 0.5f;

// GL_N3F_V3F: each vertex is its normal followed by its position, with no gaps.
const GLfloat vertices[VERTEX_COUNT][6] = {
    {0, A, C, 0, P, Q},   {0, A, -C, 0, P, -Q},  {0, -A, -C, 0, -P, -Q}, {0, -A, C, 0, -P, Q},
    {A, C, 0, P, Q, 0},   {A, -C, 0, P, -Q, 0},  {-A, -C, 0, -P, -Q, 0}, {-A, C, 0, -P, Q, 0},
    {C, 0, A, Q, 0, P},   {-C, 0, A, -Q, 0, P},  {-C, 0, -A, -Q, 0, -P}, {C, 0, -A, Q, 0, -P},
};

// One colour per vertex, in its own array: red, magenta, red, magenta, green, yellow, green,
// yellow, blue, cyan, blue, cyan.
const GLfloat colors[VERTEX_COUNT][3] = {
    {1, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0},
    {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}, {0, 0, 1}, {0, 1, 1},
};

// The twenty triangles, wound counter-clockwise as seen from outside the solid.
const GLubyte indices[INDEX_COUNT] = {
    2, 10, 11, 1, 11, 10, 1, 10, 7, 1, 4, 11, 0, 1, 7, 0, 4, 1, 0, 9, 8,  3, 8, 9,
    0, 7,  9,  0, 8,  4,  3, 9, 6, 3, 5, 8,  2, 3, 6, 2, 5, 3, 2, 6, 10, 2, 11, 5,
    6, 7,  10, 6, 9,  7,  4, 5, 11, 4, 8, 5,
};

// Fetched by ExtensionSetup; null when the implementation does not offer it.
PFNGLDRAWRANGEELEMENTSPROC glDrawRangeElements = nullptr;

int aspect = FULL_WINDOW;
DragState drag = DRAG_IDLE;
float scale = 2.0;
float rotatex = 0.0;
float rotatey = 0.0;

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glScalef(scale, scale, scale);

    // Light 0 and the colour material keep their defaults: white light from the viewer's
    // direction, the colour array driving the ambient and diffuse material. GL_NORMALIZE keeps
    // the normals of unit length under the scale.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);

    // glInterleavedArrays enables the normal and vertex arrays and disables the colour array,
    // so the colour array is enabled only after it.
    glInterleavedArrays(GL_N3F_V3F, 0, vertices);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, 0, colors);

    // Every index lies in 0..11, the range glDrawRangeElements is told about.
    if (glDrawRangeElements != nullptr)
        glDrawRangeElements(GL_TRIANGLES, 0, VERTEX_COUNT - 1, INDEX_COUNT, GL_UNSIGNED_BYTE,
                            indices);
    else
        glDrawElements(GL_TRIANGLES, INDEX_COUNT, GL_UNSIGNED_BYTE, indices);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

void Keyboard(unsigned char key, int, int)
{
    if (key == '+')
        StepUp(&scale, SCALE_STEP);
    else if (key == '-')
        StepDown(&scale, SCALE_STEP);
    Display();
}

void SpecialKeys(int key, int, int)
{
    ArrowRotate(key, ARROW_STEP, &rotatex, &rotatey);
    Reproject(Reshape);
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
    case FULL_WINDOW:
    case ASPECT_1_1:
        aspect = value;
        Reproject(Reshape);
        break;
    case EXIT:
        exit(0);
    }
}

// glDrawRangeElements is core from OpenGL 1.2 on and came before as EXT_draw_range_elements.
// Without either the program says so and goes on with glDrawElements, as it also does when the
// loader has no address for the promised name.
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    const FeaturePath path = FeatureOffered(version, 12, {"GL_EXT_draw_range_elements"});
    FetchEntryPoint(&glDrawRangeElements, path, "glDrawRangeElements", "glDrawRangeElementsEXT");
    if (path == NOT_OFFERED) {
        TellUser("Brak rozszerzenia EXT_draw_range_elements!\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Indeksowe tablice wierzchołków");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();

    glutMainLoop();
    return 0;
}
