// Normal vectors and materials: a twenty-faced solid lit by OpenGL's default light, drawn
// either with one normal per face, which shows every facet flat, or with one normal per
// vertex, the sum of the normals of the five faces that meet there, which shades the same
// triangles smoothly. The surface is one of the named materials. glScalef scales the normals
// together with the solid, so they are brought back to unit length by GL_RESCALE_NORMAL
// (OpenGL 1.2 or the EXT_rescale_normal extension) or, where that is missing, by GL_NORMALIZE.
//
// Keys: "+" and "-" scale the solid, the arrow keys turn it by one degree.
// Mouse: dragging with the left button turns the solid.

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/material_table.h"
#include "common/startup_check.h"
#include "common/view.h"

namespace {

// Menu identifiers: the materials first, in table order, then the normal modes and the frame.
enum {
    FIRST_MATERIAL = 0,
    VERTEX_NORMALS = FIRST_MATERIAL + MATERIAL_COUNT,
    FACE_NORMALS,
    FULL_WINDOW,
    ASPECT_1_1,
    EXIT
};

const double SCALE_STEP = 0.05;
const double ARROW_STEP = 1.0;
const double DRAG_FACTOR = 60.0;

int aspect = FULL_WINDOW;
DragState drag = DRAG_IDLE;
float scale = 1.0;
float rotatex = 0.0;
float rotatey = 0.0;
const Material *current_material = &material_table[Brass];
int normal_mode = FACE_NORMALS;
bool rescale_normal_supported = false;

const int VERTEX_COUNT = 12;
const int FACE_COUNT = 20;

const GLfloat vertices[VERTEX_COUNT][3] = {
    {0.0, 0.667, 0.5}, {0.0, 0.667, -0.5}, {0.0, -0.667, -0.5}, {0.0, -0.667, 0.5},
    {0.667, 0.5, 0.0}, {0.667, -0.5, 0.0}, {-0.667, -0.5, 0.0}, {-0.667, 0.5, 0.0},
    {0.5, 0.0, 0.667}, {-0.5, 0.0, 0.667}, {-0.5, 0.0, -0.667}, {0.5, 0.0, -0.667},
};

// The triangles, wound counter-clockwise as seen from outside the solid.
const GLuint faces[FACE_COUNT][3] = {
    {2, 10, 11}, {1, 11, 10}, {1, 10, 7}, {1, 4, 11}, {0, 1, 7},  {0, 4, 1}, {0, 9, 8},
    {3, 8, 9},   {0, 7, 9},   {0, 8, 4},  {3, 9, 6},  {3, 5, 8},  {2, 3, 6}, {2, 5, 3},
    {2, 6, 10},  {2, 11, 5},  {6, 7, 10}, {6, 9, 7},  {4, 5, 11}, {4, 8, 5},
};

// The normal of face f: the cross product of its first two edges, which points out of the
// solid for a counter-clockwise face. It is not normalised: its length is twice the face's
// area.
void FaceNormal(int f, GLfloat normal[3])
{
    const GLfloat *v0 = vertices[faces[f][0]];
    const GLfloat *v1 = vertices[faces[f][1]];
    const GLfloat *v2 = vertices[faces[f][2]];
    const GLfloat a[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
    const GLfloat b[3] = {v2[0] - v1[0], v2[1] - v1[1], v2[2] - v1[2]};
    normal[0] = a[1] * b[2] - a[2] * b[1];
    normal[1] = a[2] * b[0] - a[0] * b[2];
    normal[2] = a[0] * b[1] - a[1] * b[0];
}

// Brings a vector to unit length; a zero vector stays as it is.
void Normalize(GLfloat v[3])
{
    const GLfloat length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

// The normal of a vertex: the sum of the normals of every face that has it as a corner, so
// the larger faces weigh more.
void VertexNormal(GLuint vertex, GLfloat normal[3])
{
    normal[0] = normal[1] = normal[2] = 0.0;
    for (int g = 0; g < FACE_COUNT; ++g) {
        if (faces[g][0] == vertex || faces[g][1] == vertex || faces[g][2] == vertex) {
            GLfloat face_normal[3];
            FaceNormal(g, face_normal);
            normal[0] += face_normal[0];
            normal[1] += face_normal[1];
            normal[2] += face_normal[2];
        }
    }
}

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

    // Light 0 keeps its default parameters: white light shining straight ahead from the viewer.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    ApplyMaterial(GL_FRONT, *current_material);

    // GL_RESCALE_NORMAL undoes the uniform scale of normals that were of unit length, so with
    // it the normals are normalised here; GL_NORMALIZE normalises whatever it is given.
    if (rescale_normal_supported)
        glEnable(GL_RESCALE_NORMAL);
    else
        glEnable(GL_NORMALIZE);

    glBegin(GL_TRIANGLES);
    for (int f = 0; f < FACE_COUNT; ++f) {
        GLfloat normal[3];
        if (normal_mode == VERTEX_NORMALS) {
            for (int k = 0; k < 3; ++k) {
                VertexNormal(faces[f][k], normal);
                if (rescale_normal_supported)
                    Normalize(normal);
                glNormal3fv(normal);
                glVertex3fv(vertices[faces[f][k]]);
            }
        } else {
            FaceNormal(f, normal);
            if (rescale_normal_supported)
                Normalize(normal);
            glNormal3fv(normal);
            for (int k = 0; k < 3; ++k)
                glVertex3fv(vertices[faces[f][k]]);
        }
    }
    glEnd();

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
    if (AspectVolume(aspect == ASPECT_1_1, 1.0, width, height, &volume))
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
    if (value >= FIRST_MATERIAL && value < FIRST_MATERIAL + MATERIAL_COUNT) {
        current_material = &material_table[value - FIRST_MATERIAL];
        Display();
        return;
    }
    switch (value) {
    case VERTEX_NORMALS:
    case FACE_NORMALS:
        normal_mode = value;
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

// GL_RESCALE_NORMAL is core from OpenGL 1.2 on and came before as EXT_rescale_normal; without
// either the program normalises with GL_NORMALIZE instead, so nothing is missing for good.
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    rescale_normal_supported =
        FeatureOffered(version, 12, {"GL_EXT_rescale_normal"}) != NOT_OFFERED;
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Wektory normalne");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int material_menu = glutCreateMenu(Menu);
    AddMaterialEntries(material_names, FIRST_MATERIAL);

    const int normals_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Jeden wektor normalny na wierzchołek").bytes, VERTEX_NORMALS);
    glutAddMenuEntry(GlutText("Jeden wektor normalny na ścianę").bytes, FACE_NORMALS);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Materiał").bytes, material_menu);
    glutAddSubMenu(GlutText("Wektory normalne").bytes, normals_menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();

    glutMainLoop();
    return 0;
}
