// Wrapping a space-separated list (an extension string) into lines that fit a window width,
// at 9 pixels a character, the advance of GLUT's 9 x 15 font. The first line starts with a
// heading, continuation lines with a two-space indent; words are never split.
#pragma once

#include <cstddef>
#include <cstring>

const int CHARACTER_WIDTH = 9;
const char CONTINUATION_INDENT[] = "  ";

// Calls draw_line(const char *line) for each line in turn. An empty list gives no line at all,
// not even the heading. A word that does not fit beside what the line holds starts a new line
// (so a heading may stand alone); a word wider than the window stands alone and runs past
// the edge. A line also ends early when the next word would overflow the line buffer.
template <typename DrawLine>
void WrapList(const char *heading, const char *list, int width, DrawLine draw_line)
{
    char line[2048];
    const size_t n = std::strlen(list);
    std::strncpy(line, heading, sizeof line - 1);
    line[sizeof line - 1] = '\0';
    size_t start = 0;
    while (start < n) {
        size_t end = start;
        while (list[end] != '\0' && list[end] != ' ')
            ++end;
        const size_t word_length = end - start; // without the space after it
        size_t used = std::strlen(line);
        // The space that ends the previous word is already counted in the line's length.
        if ((word_length + used) * CHARACTER_WIDTH >= static_cast<size_t>(width) ||
            used + word_length + 2 > sizeof line) {
            draw_line(static_cast<const char *>(line));
            std::strcpy(line, CONTINUATION_INDENT);
            used = std::strlen(line);
        }
        // The word and the space after it (a last word without one is appended alone); a word
        // longer than the whole buffer is cut.
        size_t count = end < n ? word_length + 1 : word_length;
        if (used + count > sizeof line - 1)
            count = sizeof line - 1 - used;
        std::memcpy(line + used, list + start, count);
        line[used + count] = '\0';
        start = end + 1;
        if (start >= n)
            draw_line(static_cast<const char *>(line));
    }
}
