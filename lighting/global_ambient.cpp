// Global ambient light: a cube lit by the lighting model's global ambient colour alone.
// Lighting is on but no light source is, so a face's colour is the global ambient colour
// times the face's ambient reflectance, which colour tracking takes from the face's colour,
// clamped by OpenGL to 0..1. A component below zero therefore turns that channel black on
// every face. The line at the bottom of the window shows the ambient colour as OpenGL holds it.
//
// Keys: "R"/"r", "G"/"g" and "B"/"b" raise and lower the red, green and blue components of
// the ambient colour by 0.05, between -1 and 1; the arrow keys and dragging with the left
// button turn the cube.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/text_overlay.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { FULL_WINDOW, ASPECT_1_1, EXIT };

const double AMBIENT_STEP = 0.05;
const double AMBIENT_LIMIT = 1.0; // a step is taken only while a component is inside -1..1
const double ARROW_STEP = 1.0;    // degrees
const double DRAG_FACTOR = 120.0; // degrees per window width or height
const GLfloat SCALE = 1.15f;

// Red, green, blue, alpha; the keys change the first three.
GLfloat ambient_light[4] = {0.2f, 0.2f, 0.2f, 1.0f};

int aspect = FULL_WINDOW;
float rotatex = 0.0, rotatey = 0.0;
DragState drag = DRAG_IDLE;

// One face of the cube: its colour and two triangles.
struct Face {
    NamedColour colour;
    GLfloat vertices[6][3];
};

const Face CUBE_FACES[6] = {
    {Red, // z = +1
     {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    {Magenta, // y = +1
     {{-1, 1, 1}, {1, 1, 1}, {-1, 1, -1}, {-1, 1, -1}, {1, 1, 1}, {1, 1, -1}}},
    {Cyan, // x = +1
     {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}}},
    {Lime, // y = -1, full green (Green is the half-intensity one)
     {{1, -1, -1}, {1, -1, 1}, {-1, -1, -1}, {-1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
    {Blue, // x = -1
     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, 1, 1}}},
    {Yellow, // z = -1
     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {1, 1, -1}}},
};

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glScalef(SCALE, SCALE, SCALE);

    // No light source is enabled: only the global ambient light reaches the faces, and
    // glColor sets each face's ambient reflectance.
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient_light);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT);
    glEnable(GL_DEPTH_TEST);

    glBegin(GL_TRIANGLES);
    for (const Face &face : CUBE_FACES) {
        glColor3fv(named_colours[face.colour]);
        for (const GLfloat *vertex : face.vertices)
            glVertex3fv(vertex);
    }
    glEnd();

    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColor3fv(named_colours[Black]);

    // The ambient colour as OpenGL holds it, negative components included.
    GLfloat ambient[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    char line[128];
    std::snprintf(line, sizeof line, "AMBIENT: R=%f G=%f B=%f A=%f", ambient[0], ambient[1],
                  ambient[2], ambient[3]);

    // On the near plane at the view volume's lower-left corner.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -3.0);
    DrawString(-2.0f, -2.0f, line);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call and the
    // matrix stays the identity.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

// One step up while the component is below the upper limit, one step down while it is above
// the lower limit.
void RaiseComponent(GLfloat *component)
{
    if (*component < AMBIENT_LIMIT)
        *component = static_cast<GLfloat>(*component + AMBIENT_STEP);
}

void LowerComponent(GLfloat *component)
{
    if (*component > -AMBIENT_LIMIT)
        *component = static_cast<GLfloat>(*component - AMBIENT_STEP);
}

void Keyboard(unsigned char key, int, int)
{
    switch (key) {
    case 'R':
        RaiseComponent(&ambient_light[0]);
        break;
    case 'r':
        LowerComponent(&ambient_light[0]);
        break;
    case 'G':
        RaiseComponent(&ambient_light[1]);
        break;
    case 'g':
        LowerComponent(&ambient_light[1]);
        break;
    case 'B':
        RaiseComponent(&ambient_light[2]);
        break;
    case 'b':
        LowerComponent(&ambient_light[2]);
        break;
    }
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

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Globalne światło otaczające");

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

    glutMainLoop();
    return 0;
}
