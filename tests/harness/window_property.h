// Reading a text property of an X window, for the harness inside a program and for tests that
// look at a program's window from outside.
#pragma once

#include <X11/Xlib.h>

#include <string>

// The bytes of a window's property `name` when it is text (of 8-bit format), else "", and the
// property's type (None when the window has no such property).
inline std::string TextProperty(Display *display, Window window, const char *name, Atom *type)
{
    const Atom property = XInternAtom(display, name, False);
    *type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8)
            value.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return value;
}
