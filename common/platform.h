// What differs between the systems the programs run on, behind one small seam: the rest of
// the frame and every program are the same source on Linux and on Windows. One source file a
// system implements it (platform_linux.cpp, platform_windows.cpp); the build picks one.
#pragma once

#include "common/glut_text.h"

#include <initializer_list>

// The address the system's OpenGL loader gives for an entry point's name
// (glXGetProcAddressARB on Linux, wglGetProcAddress on Windows), as it gives it.
void *LookUpEntryPoint(const char *name);

// A window title as glutCreateWindow and glutSetWindowTitle take it: Latin-1 on Linux, where
// the UTF-8 name is set beside it; UTF-8 as it stands on Windows, where each program's
// manifest makes UTF-8 the code page of the system's narrow-text calls.
GlutString TitleBytes(const char *utf8);

// After GLUT has named the current window: gives it its full UTF-8 name where the system
// needs that done separately (_NET_WM_NAME on Linux; nothing on Windows).
void NameCurrentWindow(const char *utf8);

// Writes the lines, UTF-8, on standard output, one a line, so that the user can read them: a
// Windows console gets them as wide text, whatever its code page; a Windows program started
// with no standard output at all (a double click) shows them in a message box instead.
void PrintLines(std::initializer_list<const char *> lines);
