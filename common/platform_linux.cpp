/*
 * The Linux side of the platform seam, over GLX and Xlib: entry points come from GLX's loader,
 * titles go to GLUT as Latin-1 with the full UTF-8 name added as an X property, and text for the
 * user goes to standard output.
 */
#include "common/platform.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

void *LookUpEntryPoint(const char *name)
{
    return reinterpret_cast<void *>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name)));
}

TitleEncoding WindowTitleEncoding()
{
    return TITLE_LATIN1;
}

void NameCurrentWindow(const char *utf8)
{
    Display *display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    // Without a current context there is no display or drawable to name, so the call does nothing.
    if (display == nullptr || window == None)
        return;
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, net_wm_name, utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(utf8),
                    static_cast<int>(std::strlen(utf8)));
    XFlush(display);
}

void TellUser(const char *text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}
