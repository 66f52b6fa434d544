// Where a lesson runs when the computer's OpenGL is only Windows' own: the Windows zip has a
// folder of the same programs beside Mesa's software OpenGL (its opengl32.dll, which Windows
// loads from a program's own folder ahead of its own), for a computer without a graphics driver.
#pragma once

// The name of that folder in the zip, beside the programs.
extern const char *const SOFTWARE_OPENGL_FOLDER;

// The line a start-up failure adds under the renderer that GL_RENDERER names: on Windows' own
// generic implementation ("GDI Generic", OpenGL 1.1 drawn by the processor, what Windows
// offers without a graphics driver), where the same lesson runs on the software OpenGL; for
// any other renderer, and for none (null), null: a driver that lacks what the lesson needs
// gains nothing from the folder, and Mesa's own renderer is the folder's.
const char *SoftwareOpenGLLine(const char *renderer);
