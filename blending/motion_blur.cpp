// Motion blur: a lit blue torus tumbles about three axes, one degree a tick of a 20 ms timer,
// and the accumulation buffer blurs its motion in one of three ways:
//  1. a trail that decays in the accumulation buffer: each frame the history is weakened to
//     nine tenths and a tenth of the new picture is added to it;
//  2. the same trail passed through the colour buffer: a tenth of the new picture is added to
//     the history and shown, and what is shown, at nine tenths, is the next history;
//  3. a trail drawn anew every frame: the present pose at half weight and fifteen poses, each
//     turned one more step back against the animation, sharing the other half.
// In the first two every frame drawn is one step of the trail, and a cleared history is a white
// picture, into which the torus fades.
//
// How the trails fade depends on the renderer. Mesa's software renderer (which the tests and
// the gallery use) encodes the colour buffer in sRGB, and glAccum reads it through the decoding
// and writes it through the encoding, so the trails fade in linear light: a pixel a tenth of
// the way to the torus's colour looks lighter than a tenth of the bytes would. Most desktop
// drivers give a linear colour buffer and accumulate its values as they are, so the trails
// fade by the bytes.
//
// Keys: "1", "2", "3" choose the blur method and clear its history; every key, these three
// included, draws one more frame.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/startup_check.h"
#include "common/view.h"

namespace {

// The blur methods, then the menu identifiers.
enum {
    TRAIL_IN_ACCUMULATION,
    TRAIL_THROUGH_COLOUR,
    TRAIL_REDRAWN,
    FULL_WINDOW,
    ASPECT_1_1,
    EXIT,
};

const unsigned TICK_MILLISECONDS = 20;
const int TRAIL_POSES = 15;        // the redrawn trail's poses behind the present one
const float PRESENT_WEIGHT = 0.5f; // the redrawn trail's weight of the present pose

int aspect = FULL_WINDOW;
int blur_mode = TRAIL_IN_ACCUMULATION;
float angle_x = 20.0, angle_y = 20.0, angle_z = 20.0;
GLuint torus_list = 0;

// Starts the trail afresh from a white picture. The accumulation buffer holds values from -1
// to 1; the trail that passes through the colour buffer adds a tenth of the new picture to the
// history before it shows it, so its history starts where its own GL_LOAD at 0.9 would leave a
// white picture, not at 1, which the addition would carry out of range (OpenGL leaves the
// result undefined; Mesa's software renderer wraps such a value round, to black).
void ClearHistory()
{
    const GLfloat level = blur_mode == TRAIL_THROUGH_COLOUR ? 0.9f : 1.0f;
    const GLfloat *white = named_colours[White];
    glClearAccum(level * white[0], level * white[1], level * white[2], level * white[3]);
    glClear(GL_ACCUM_BUFFER_BIT);
}

// The accumulation steps of the current method, after the torus has been drawn in its present
// pose with the modelview matrix of that pose current.
void Blur()
{
    switch (blur_mode) {
    case TRAIL_IN_ACCUMULATION:
        glAccum(GL_MULT, 0.9f);
        glAccum(GL_ACCUM, 0.1f);
        glAccum(GL_RETURN, 1.0f);
        break;
    case TRAIL_THROUGH_COLOUR:
        glAccum(GL_ACCUM, 0.1f);
        glAccum(GL_RETURN, 1.0f);
        glAccum(GL_LOAD, 0.9f);
        break;
    case TRAIL_REDRAWN:
        // Each step turns the torus back by about one tick, in its own frame after its
        // current pose, so pose k trails k ticks behind.
        glAccum(GL_LOAD, PRESENT_WEIGHT);
        for (int pose = 0; pose < TRAIL_POSES; ++pose) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glRotatef(-1.0, 1.0, 0.0, 0.0);
            glRotatef(1.0, 0.0, 1.0, 0.0);
            glRotatef(-1.0, 0.0, 0.0, -1.0);
            glCallList(torus_list);
            glAccum(GL_ACCUM, (1.0f - PRESENT_WEIGHT) / TRAIL_POSES);
        }
        glAccum(GL_RETURN, 1.0f);
        break;
    }
}

void Display()
{
    const GLfloat *white = named_colours[White];
    glClearColor(white[0], white[1], white[2], white[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(angle_x, 1.0, 0.0, 0.0);
    glRotatef(angle_y, 0.0, 1.0, 0.0);
    glRotatef(angle_z, 0.0, 0.0, -1.0);
    glCallList(torus_list);

    Blur();

    glFlush();
    glutSwapBuffers();
}

// A new window size starts the trail afresh.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    ClearHistory();
    Display();
}

void Keyboard(unsigned char key, int, int)
{
    // The method is chosen first, so that its history starts where that method needs it.
    if (key >= '1' && key <= '3') {
        blur_mode = TRAIL_IN_ACCUMULATION + (key - '1');
        ClearHistory();
    }
    Display();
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

// One tick of the animation, then the timer again for the next.
void Timer(int)
{
    angle_x += 1.0f;
    angle_y -= 1.0f;
    angle_z += 1.0f;
    Display();
    glutTimerFunc(TICK_MILLISECONDS, Timer, 0);
}

void BuildTorusList()
{
    torus_list = glGenLists(1);
    glNewList(torus_list, GL_COMPILE);
    glColor4fv(named_colours[Blue]);
    glutSolidTorus(0.5, 1.5, 50, 40);
    glEndList();
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_ACCUM);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Rozmycie w ruchu");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    if (!HasAccumulationBuffer())
        StartupFailure({"Brak bufora akumulacji!"});

    BuildTorusList();
    glutTimerFunc(TICK_MILLISECONDS, Timer, 0);
    glutMainLoop();
    return 0;
}
