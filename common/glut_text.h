// Polish text at the GLUT boundary. The sources spell every title and menu entry in UTF-8.
// freeglut draws its pop-up menus itself, with a Latin-1 bitmap font, on every system, so menu
// entries are converted on their way in: letters that Latin-1 has (ó, Ó) stay, the other
// Polish letters lose only their diacritic ("Wyjście" shows as "Wyjscie"). Window titles are
// shown by the system's window manager and keep every letter: how they are handed over
// differs between systems (common/platform.h).
#pragma once

// A copy of a text, NUL-terminated, for one GLUT call.
struct GlutString {
    char bytes[256];
};

// The Latin-1 form of a UTF-8 text: code points up to U+00FF become their byte, the Polish
// letters outside Latin-1 their base letter, anything else (or a malformed sequence) "?".
// A text too long for the buffer is cut short.
GlutString GlutText(const char *utf8);

// The UTF-8 text as it stands. A text too long for the buffer is cut short before the first
// character that does not fit whole.
GlutString GlutUtf8(const char *utf8);

// glutCreateWindow with the title, in full on every system.
int CreateWindowUtf8(const char *title);

// glutSetWindowTitle with the title, in full on every system.
void SetWindowTitleUtf8(const char *title);
