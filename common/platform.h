// What differs between the systems the programs run on, behind one small seam: the rest of
// the frame and every program are the same source on Linux and on Windows. One source file a
// system implements it (platform_linux.cpp, platform_windows.cpp); the build picks one. The
// seam stands below the frame: it uses the system and OpenGL, and nothing of common/.
#pragma once

// The address of an OpenGL entry point by its name (glXGetProcAddressARB on Linux,
// wglGetProcAddress on Windows), or null when the loader has none for it.
void *LookUpEntryPoint(const char *name);

// How glutCreateWindow and glutSetWindowTitle take a window title on this system.
enum TitleEncoding {
    // Linux: the title bytes are Latin-1; NameCurrentWindow sets the full UTF-8 name beside.
    TITLE_LATIN1,
    // Windows: UTF-8 as it stands, since each program's manifest makes UTF-8 the code page of
    // the system's narrow-text calls.
    TITLE_UTF8,
};
TitleEncoding WindowTitleEncoding();

// After GLUT has named the current window: gives it its full UTF-8 name where the system
// needs that done separately (_NET_WM_NAME on Linux; nothing on Windows).
void NameCurrentWindow(const char *utf8);

// Tells the user the text (UTF-8, each line ended by '\n', the last perhaps not) where the
// user will see it, and returns. On Linux it goes to standard output. On Windows it goes to
// standard output as well when that is a console, a file or a pipe; else to the console the
// program was started from; and when neither takes it (a double click), into a message box
// over the program's window, during which no callback of the program runs (closing the
// window meanwhile ends the program, with status 0).
void TellUser(const char *text);
