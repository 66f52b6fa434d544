// Spotlight: one solid object lit by light 0 made into a spotlight, with every spotlight
// parameter of the fixed-function pipeline under the keyboard: the cut-off angle, the exponent
// and the constant, linear and quadratic attenuation. The light circles the object under the
// arrow keys and a small red sphere halfway between the object and the light shows where it
// shines from. Seven lines at the bottom of the window show the
// light's parameters as OpenGL reports them back, the position and the direction in eye
// coordinates. The object and its material are chosen from the menu; dragging turns the
// object, not the light.
//
// Keys: "S"/"s" widen/narrow the cut-off (90 and 180 are next to each other), "E"/"e" raise/
// lower the exponent, "C"/"c", "L"/"l", "Q"/"q" raise/lower the constant, linear and quadratic
// attenuation, arrows move the light round the object by 5 degrees, "+" and "-" scale the
// object.
// Mouse: dragging with the left button turns the object.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/material_table.h"
#include "common/object_menu.h"
#include "common/startup_check.h"
#include "common/text_overlay.h"
#include "common/view.h"

namespace {

// Menu identifiers: the nine objects, the nineteen materials, the two aspect modes, then the
// exit entry.
enum {
    FIRST_OBJECT = 0,
    FIRST_MATERIAL = FIRST_OBJECT + OBJECT_COUNT,
    FULL_WINDOW = FIRST_MATERIAL + MATERIAL_COUNT,
    ASPECT_1_1,
    EXIT,
};

const double SCALE_STEP = 0.05;
const double ATTENUATION_STEP = 0.1;
const double LIGHT_STEP = 5.0;    // degrees
const double DRAG_FACTOR = 120.0; // degrees for a drag across the whole window

const GLfloat MARKER_EMISSION[4] = {1.0, 0.0, 0.0, 1.0};

int aspect = FULL_WINDOW;
DragState drag = DRAG_IDLE;
float scale = 1.0;
float rotatex = 0.0, rotatey = 0.0;
const Material *current_material = &material_table[Brass];
int object_type = FIRST_OBJECT; // the sphere

// Light 0, in the frame turned by light_rotatex and light_rotatey about the object's centre.
// Its colours are OpenGL's defaults for light 0: white diffuse and specular, black ambient.
const GLfloat light_position[4] = {0.0, 0.0, 2.0, 1.0};
const GLfloat spot_direction[3] = {0.0, 0.0, -1.0};
float spot_cutoff = 180.0; // 180: no spot, light in every direction
float spot_exponent = 128.0;
float constant_attenuation = 1.0;
float linear_attenuation = 0.0;
float quadratic_attenuation = 0.0;
float light_rotatex = 0.0, light_rotatey = 0.0;

// Fetched at start-up: the core function or the extension's.
PFNGLWINDOWPOS2IPROC glWindowPos2i = nullptr;

// The overlay lines above the position and the direction: one value each.
struct ScalarLine {
    GLenum name;
    const char *format;
};
const ScalarLine SCALAR_LINES[] = {
    {GL_SPOT_CUTOFF, "GL_SPOT_CUTOFF = %f"},
    {GL_SPOT_EXPONENT, "GL_SPOT_EXPONENT = %f"},
    {GL_CONSTANT_ATTENUATION, "GL_CONSTANT_ATTENUATION = %f"},
    {GL_LINEAR_ATTENUATION, "GL_LINEAR_ATTENUATION = %f"},
    {GL_QUADRATIC_ATTENUATION, "GL_QUADRATIC_ATTENUATION = %f"},
};

// The light's parameters as OpenGL holds them, from the bottom of the window up.
void DrawLightParameters()
{
    GLfloat value[4];
    char line[256];

    glGetLightfv(GL_LIGHT0, GL_POSITION, value);
    std::snprintf(line, sizeof line, "GL_POSITION = (%f,%f,%f,%f)", value[0], value[1], value[2],
                  value[3]);
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(0), line);

    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, value);
    std::snprintf(line, sizeof line, "GL_SPOT_DIRECTION = (%f,%f,%f)", value[0], value[1],
                  value[2]);
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(1), line);

    int index = 2;
    for (const ScalarLine &scalar : SCALAR_LINES) {
        glGetLightfv(GL_LIGHT0, scalar.name, value);
        std::snprintf(line, sizeof line, scalar.format, value[0]);
        DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(index++), line);
    }
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE); // the scale would otherwise change the normals' length

    // The object's transform; the light below is placed independently of it.
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glScalef(scale, scale, scale);

    ApplyMaterial(GL_FRONT, *current_material);

    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, spot_cutoff);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, spot_exponent);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, constant_attenuation);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, linear_attenuation);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, quadratic_attenuation);

    // OpenGL takes the position and the direction through the modelview matrix current when
    // they are sent. Here that is the light's own frame: turned about the object's centre and
    // moved 2 units out along its Z axis. The position (0, 0, 2) is applied on top of that
    // move, so the light itself sits 4 units from the centre and the marker, at the frame's
    // origin, 2 units; the direction, turned only, points from both towards the centre.
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(light_rotatex, 1.0, 0.0, 0.0);
    glRotatef(light_rotatey, 0.0, 1.0, 0.0);
    glTranslatef(light_position[0], light_position[1], light_position[2]);
    glLightfv(GL_LIGHT0, GL_POSITION, light_position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spot_direction);

    // The marker glows red by its emission alone; popping the lighting attributes turns light 0
    // back on and takes the emission away again.
    glPushAttrib(GL_LIGHTING_BIT);
    glDisable(GL_LIGHT0);
    glMaterialfv(GL_FRONT, GL_EMISSION, MARKER_EMISSION);
    glutSolidSphere(0.1, 30, 20);
    glPopAttrib();
    glPopMatrix();

    DrawObject(solid_objects, FIRST_OBJECT, object_type);

    glColor3f(0.0, 0.0, 0.0);
    DrawLightParameters();

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // A frustum 4 units wide at its near plane, 3 units from the eye, and 7 deep; in the 1:1
    // mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

void Keyboard(unsigned char key, int, int)
{
    switch (key) {
    case '+':
        StepUp(&scale, SCALE_STEP);
        break;
    case '-':
        StepDown(&scale, SCALE_STEP);
        break;
    // The cut-off only takes the values OpenGL accepts: whole degrees from 0 to 90, or 180.
    case 'S':
        if (spot_cutoff < 90)
            spot_cutoff += 1;
        else if (spot_cutoff == 90)
            spot_cutoff = 180;
        break;
    case 's':
        if (spot_cutoff == 180)
            spot_cutoff = 90;
        else if (spot_cutoff > 0)
            spot_cutoff -= 1;
        break;
    // The exponent stays within OpenGL's 0 to 128.
    case 'E':
        if (spot_exponent < 128)
            spot_exponent += 1;
        break;
    case 'e':
        if (spot_exponent > 0)
            spot_exponent -= 1;
        break;
    // The attenuations have no upper bound; a step down is taken only while the value is
    // greater than the step, so none becomes negative, which OpenGL would reject.
    case 'C':
        StepUp(&constant_attenuation, ATTENUATION_STEP);
        break;
    case 'c':
        StepDown(&constant_attenuation, ATTENUATION_STEP);
        break;
    case 'L':
        StepUp(&linear_attenuation, ATTENUATION_STEP);
        break;
    case 'l':
        StepDown(&linear_attenuation, ATTENUATION_STEP);
        break;
    case 'Q':
        StepUp(&quadratic_attenuation, ATTENUATION_STEP);
        break;
    case 'q':
        StepDown(&quadratic_attenuation, ATTENUATION_STEP);
        break;
    }
    Display();
}

// The arrows move the light round the object's centre, not the object.
void SpecialKeys(int key, int, int)
{
    ArrowRotate(key, LIGHT_STEP, &light_rotatex, &light_rotatey);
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
    if (value >= FIRST_OBJECT && value < FIRST_OBJECT + OBJECT_COUNT) {
        object_type = value;
        Display();
    } else if (value >= FIRST_MATERIAL && value < FIRST_MATERIAL + MATERIAL_COUNT) {
        current_material = &material_table[value - FIRST_MATERIAL];
        Display();
    } else if (value == FULL_WINDOW || value == ASPECT_1_1) {
        aspect = value;
        Reproject(Reshape);
    } else if (value == EXIT) {
        exit(0);
    }
}

// The overlay places its lines by window position: core from OpenGL 1.4, before that the
// ARB_window_pos extension.
void ExtensionSetup()
{
    const int version = OpenGLVersion("Bledny format wersji OpenGL");
    FetchEntryPoint(&glWindowPos2i, FeatureOffered(version, 14, {"GL_ARB_window_pos"}),
                    "glWindowPos2i", "glWindowPos2iARB");
    if (glWindowPos2i == nullptr)
        StartupFailure({"Brak rozszerzenia ARB_window_pos!"});
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Reflektor");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int object_menu = glutCreateMenu(Menu);
    AddObjectEntries(solid_objects, FIRST_OBJECT);

    const int material_menu = glutCreateMenu(Menu);
    AddMaterialEntries(material_names_ascii, FIRST_MATERIAL);

    const int aspect_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Aspekt obrazu - cale okno").bytes, FULL_WINDOW);
    glutAddMenuEntry(GlutText("Aspekt obrazu 1:1").bytes, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Obiekt").bytes, object_menu);
    glutAddSubMenu(GlutText("Material").bytes, material_menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjscie").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();

    glutMainLoop();
    return 0;
}
