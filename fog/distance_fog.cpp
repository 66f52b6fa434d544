// Distance fog: a colour cube seen through white fog on a white background. OpenGL fogs each
// fragment by its distance z from the eye: the colour drawn is f * colour + (1 - f) * fog
// colour, with the factor f (1 clear, 0 pure fog colour, clamped to 0..1) from one of three
// equations:
//
//   GL_LINEAR  f = (end - z) / (end - start)   density ignored
//   GL_EXP     f = exp(-density * z)           start and end ignored
//   GL_EXP2    f = exp(-(density * z)^2)       start and end ignored
//
// A corner turned towards the eye comes to about 3 units from it and the opposite corner lies
// about 7 units away, so under the first linear range of 3 to 5 the nearest corner is clear
// and everything beyond 5 units is white. The four lines at the bottom of the window show the
// fog state as OpenGL reports it back.
//
// Menu: the fog equation, the fog hint, the aspect mode.
// Keys: "+" and "-" change the density; the up and down arrows move the linear range (start
// and end together) away from the eye and towards it.
// Mouse: dragging with the left button turns the cube.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/startup_check.h"
#include "common/text_overlay.h"
#include "common/view.h"
#include "fog/fog_choices.h"

namespace {

// Menu identifiers. The fog equations and hints are chosen by their OpenGL enumerants
// (GL_EXP = 2048 to GL_LINEAR = 9729); the frame's own entries take numbers none of them has.
enum { FULL_WINDOW = 619, ASPECT_1_1, EXIT };

const double DENSITY_STEP = 0.05;
const double RANGE_STEP = 0.1;
const double DRAG_FACTOR = 120.0; // degrees per window width or height
const GLfloat SCALE = 1.15f;

int aspect = FULL_WINDOW;
int fog_hint = GL_DONT_CARE;
float fog_start = 3.0;
float fog_end = 5.0;
float fog_density = 0.5;
float fog_mode = GL_LINEAR; // the enumerant's value, as glFogf takes it
float rotatex = 0.0, rotatey = 0.0;
DragState drag = DRAG_IDLE;
GLuint scene_list = 0;

// Entry point fetched at start-up: the core function or the extension's.
PFNGLWINDOWPOS2IPROC glWindowPos2i = nullptr;

// A corner of the cube with its colour: red = (z + 1) / 2, green = (x + 1) / 2,
// blue = (y + 1) / 2, so that the cube is the RGB colour cube, black to white.
struct Corner {
    GLfloat x, y, z;
    NamedColour colour;
};

constexpr Corner RED_CORNER = {-1.0, -1.0, 1.0, Red};
constexpr Corner YELLOW_CORNER = {1.0, -1.0, 1.0, Yellow};
constexpr Corner WHITE_CORNER = {1.0, 1.0, 1.0, White};
constexpr Corner MAGENTA_CORNER = {-1.0, 1.0, 1.0, Magenta};
constexpr Corner BLUE_CORNER = {-1.0, 1.0, -1.0, Blue};
constexpr Corner CYAN_CORNER = {1.0, 1.0, -1.0, Cyan};
constexpr Corner GREEN_CORNER = {1.0, -1.0, -1.0, Lime};
constexpr Corner BLACK_CORNER = {-1.0, -1.0, -1.0, Black};

// Two triangles for each face.
constexpr Corner CUBE_TRIANGLES[12][3] = {
    {RED_CORNER, YELLOW_CORNER, WHITE_CORNER},   {RED_CORNER, WHITE_CORNER, MAGENTA_CORNER},
    {MAGENTA_CORNER, WHITE_CORNER, BLUE_CORNER}, {BLUE_CORNER, WHITE_CORNER, CYAN_CORNER},
    {CYAN_CORNER, WHITE_CORNER, YELLOW_CORNER},  {CYAN_CORNER, YELLOW_CORNER, GREEN_CORNER},
    {GREEN_CORNER, YELLOW_CORNER, BLACK_CORNER}, {BLACK_CORNER, YELLOW_CORNER, RED_CORNER},
    {BLACK_CORNER, RED_CORNER, BLUE_CORNER},     {BLUE_CORNER, RED_CORNER, MAGENTA_CORNER},
    {BLACK_CORNER, BLUE_CORNER, CYAN_CORNER},    {GREEN_CORNER, BLACK_CORNER, CYAN_CORNER},
};

// The fog state as OpenGL holds it, one line each from the bottom of the window upwards.
void DrawFogState()
{
    GLfloat density, start, end;
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);

    char line[128];
    std::snprintf(line, sizeof line, "GL_FOG_DENSITY = %f", density);
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(0), line);
    std::snprintf(line, sizeof line, "GL_FOG_HINT = %s", ReportedFogChoice(GL_FOG_HINT, FOG_HINTS));
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(1), line);
    std::snprintf(line, sizeof line, "GL_FOG_START = %f GL_FOG_END = %f", start, end);
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(2), line);
    std::snprintf(line, sizeof line, "GL_FOG_MODE = %s", ReportedFogChoice(GL_FOG_MODE, FOG_MODES));
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(3), line);
}

void Display()
{
    // The background has the fog's colour, so that what is fully fogged vanishes into it.
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glScalef(SCALE, SCALE, SCALE);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);

    // Every parameter on every frame: each equation uses only some of them, so switching the
    // equation keeps the density and the range that were set.
    glHint(GL_FOG_HINT, fog_hint);
    glFogfv(GL_FOG_COLOR, named_colours[White]);
    glFogf(GL_FOG_DENSITY, fog_density);
    glFogf(GL_FOG_MODE, fog_mode);
    glFogf(GL_FOG_START, fog_start);
    glFogf(GL_FOG_END, fog_end);

    glCallList(scene_list);

    // The text is not fogged.
    glDisable(GL_FOG);
    glColor3fv(named_colours[Black]);
    DrawFogState();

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

void Keyboard(unsigned char key, int, int)
{
    if (key == '+')
        StepUp(&fog_density, DENSITY_STEP);
    else if (key == '-')
        StepDown(&fog_density, DENSITY_STEP);
    Display();
}

// Moves the linear range along the line of sight, keeping its length; there is no bound, and
// a start or end behind the eye goes to OpenGL as it is.
void MoveFogRange(double offset)
{
    fog_start = static_cast<float>(fog_start + offset);
    fog_end = static_cast<float>(fog_end + offset);
}

void SpecialKeys(int key, int, int)
{
    if (key == GLUT_KEY_UP)
        MoveFogRange(RANGE_STEP);
    else if (key == GLUT_KEY_DOWN)
        MoveFogRange(-RANGE_STEP);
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
    case GL_LINEAR:
    case GL_EXP:
    case GL_EXP2:
        fog_mode = static_cast<float>(value);
        Display();
        break;
    case GL_FASTEST:
    case GL_DONT_CARE:
    case GL_NICEST:
        fog_hint = value;
        Display();
        break;
    }
}

// The text overlay places its lines by window position, through glWindowPos2i (core since
// OpenGL 1.4, before that the ARB_window_pos extension).
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    const FeaturePath path = FeatureOffered(version, 14, {"GL_ARB_window_pos"});
    FetchEntryPoint(&glWindowPos2i, path, "glWindowPos2i", "glWindowPos2iARB");
    if (glWindowPos2i == nullptr)
        StartupFailure({"Brak rozszerzenia ARB_window_pos!"});
}

// The cube, once, into a display list: each vertex is given its corner's colour, which
// OpenGL blends across the triangles.
void BuildScene()
{
    scene_list = glGenLists(1);
    glNewList(scene_list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (const auto &triangle : CUBE_TRIANGLES) {
        for (const Corner &corner : triangle) {
            glColor3fv(named_colours[corner.colour]);
            glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    glEnd();
    glEndList();
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Mgła odległościowa");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);
    const int mode_menu = CreateFogChoiceMenu(Menu, FOG_MODES);
    const int hint_menu = CreateFogChoiceMenu(Menu, FOG_HINTS);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Rodzaj mgły").bytes, mode_menu);
    glutAddSubMenu(GlutText("GL_FOG_HINT").bytes, hint_menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();
    BuildScene();

    glutMainLoop();
    return 0;
}
