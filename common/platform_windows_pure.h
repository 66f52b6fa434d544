// The pure computations of the Windows seam (platform_windows.cpp), in a header with no
// Windows header, so that they build and are tested on every system.
#pragma once

#include <cstdint>
#include <string>

// The entry point that wglGetProcAddress answered, or null where the answer stands for "none":
// besides null, some drivers answer names they do not know with 1, 2, 3 or -1.
inline void *EntryPointFromWglAnswer(void *answer)
{
    const auto value = reinterpret_cast<std::intptr_t>(answer);
    return value >= -1 && value <= 3 ? nullptr : answer;
}

// The text with Windows' line ends, "\r\n" for every '\n', as a Windows program's printf
// writes it to a console, a file or a pipe.
inline std::string WithWindowsLineEnds(const std::string &text)
{
    std::string converted;
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

// The text as a message box shows it: without the line ends after its last line, which would
// only make the box taller.
inline std::string BoxText(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
