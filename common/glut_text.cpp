#include "common/glut_text.h"

#include "common/platform.h"

#include <GL/freeglut.h>

namespace {

struct PolishLetter {
    unsigned code_point;
    char base;
};

// The Polish letters that Latin-1 lacks, with the letter each one is written on.
const PolishLetter POLISH_LETTERS[] = {
    {0x104, 'A'}, {0x105, 'a'}, {0x106, 'C'}, {0x107, 'c'}, {0x118, 'E'}, {0x119, 'e'},
    {0x141, 'L'}, {0x142, 'l'}, {0x143, 'N'}, {0x144, 'n'}, {0x15A, 'S'}, {0x15B, 's'},
    {0x179, 'Z'}, {0x17A, 'z'}, {0x17B, 'Z'}, {0x17C, 'z'},
};

// Decodes one UTF-8 sequence at `text`; returns its length in bytes (at least 1) and stores
// the code point, or 0xFFFD for a malformed or overlong sequence.
int DecodeUtf8(const unsigned char *text, unsigned *code_point)
{
    const unsigned lead = text[0];
    int length;
    unsigned value;
    if (lead < 0x80) {
        *code_point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        *code_point = 0xFFFD;
        return 1;
    }
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) { // also stops at the terminating NUL
            *code_point = 0xFFFD;
            return i;
        }
        value = (value << 6) | (text[i] & 0x3F);
    }
    static const unsigned SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    *code_point = value < SHORTEST[length] ? 0xFFFD : value;
    return length;
}

char Latin1Byte(unsigned code_point)
{
    if (code_point <= 0xFF)
        return static_cast<char>(code_point);
    for (const PolishLetter &letter : POLISH_LETTERS) {
        if (letter.code_point == code_point)
            return letter.base;
    }
    return '?';
}

// A window title in the form the system's GLUT takes it.
GlutString TitleBytes(const char *utf8)
{
    return WindowTitleEncoding() == TITLE_UTF8 ? GlutUtf8(utf8) : GlutText(utf8);
}

} // namespace

GlutString GlutText(const char *utf8)
{
    GlutString result;
    const auto *text = reinterpret_cast<const unsigned char *>(utf8);
    size_t out = 0;
    while (*text != '\0' && out + 1 < sizeof result.bytes) {
        unsigned code_point;
        text += DecodeUtf8(text, &code_point);
        result.bytes[out++] = Latin1Byte(code_point);
    }
    result.bytes[out] = '\0';
    return result;
}

GlutString GlutUtf8(const char *utf8)
{
    GlutString result;
    const auto *text = reinterpret_cast<const unsigned char *>(utf8);
    size_t out = 0;
    while (*text != '\0') {
        unsigned code_point;
        const int length = DecodeUtf8(text, &code_point);
        if (out + length + 1 > sizeof result.bytes)
            break;
        for (int i = 0; i < length; ++i)
            result.bytes[out++] = static_cast<char>(text[i]);
        text += length;
    }
    result.bytes[out] = '\0';
    return result;
}

int CreateWindowUtf8(const char *title)
{
    const int window = glutCreateWindow(TitleBytes(title).bytes);
    NameCurrentWindow(title);
    return window;
}

void SetWindowTitleUtf8(const char *title)
{
    glutSetWindowTitle(TitleBytes(title).bytes);
    NameCurrentWindow(title);
}
