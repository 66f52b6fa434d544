// Polish text at the GLUT boundary. The sources spell every title and menu entry in UTF-8;
// freeglut draws menu entries with a Latin-1 bitmap font and names the window in Latin-1, so
// the text is converted on its way in: letters that Latin-1 has (ó, Ó) stay, the other Polish
// letters lose only their diacritic ("Wyjście" shows as "Wyjscie"). Window titles also get
// the UTF-8 name that desktop window managers read, so the title bar shows them in full.
#pragma once

// A Latin-1 copy of a text, NUL-terminated, for one GLUT call.
struct GlutString {
    char bytes[256];
};

// The Latin-1 form of a UTF-8 text: code points up to U+00FF become their byte, the Polish
// letters outside Latin-1 their base letter, anything else (or a malformed sequence) "?".
// A text too long for the buffer is cut short.
GlutString GlutText(const char *utf8);

// glutCreateWindow with the Latin-1 title, then the window's UTF-8 name (_NET_WM_NAME).
int CreateWindowUtf8(const char *title);

// glutSetWindowTitle with the Latin-1 title, then the window's UTF-8 name.
void SetWindowTitleUtf8(const char *title);
