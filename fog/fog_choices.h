// The fog equations and hints that the fog programs offer. Each is chosen from the menu by
// its OpenGL enumerant, which is also the entry's identifier and goes straight to glFogf or
// glHint, and is printed by its name as OpenGL reports it back.
#pragma once

#include <GL/freeglut.h>

#include "common/glut_text.h"

struct FogChoice {
    GLint value; // the enumerant
    const char *name;
};

const FogChoice FOG_MODES[3] = {{GL_LINEAR, "GL_LINEAR"}, {GL_EXP, "GL_EXP"}, {GL_EXP2, "GL_EXP2"}};
const FogChoice FOG_HINTS[3] = {
    {GL_FASTEST, "GL_FASTEST"}, {GL_DONT_CARE, "GL_DONT_CARE"}, {GL_NICEST, "GL_NICEST"}};

// The name of the choice whose enumerant OpenGL reports for `query` (GL_FOG_MODE or
// GL_FOG_HINT), or "" if none of them.
inline const char *ReportedFogChoice(GLenum query, const FogChoice (&choices)[3])
{
    GLfloat reported = 0.0;
    glGetFloatv(query, &reported);
    for (const FogChoice &choice : choices) {
        if (choice.value == static_cast<GLint>(reported))
            return choice.name;
    }
    return "";
}

// A submenu with one entry for each choice, identified by its enumerant.
inline int CreateFogChoiceMenu(void (*menu)(int), const FogChoice (&choices)[3])
{
    const int id = glutCreateMenu(menu);
    for (const FogChoice &choice : choices)
        glutAddMenuEntry(GlutText(choice.name).bytes, choice.value);
    return id;
}
