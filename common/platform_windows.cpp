#include "common/platform.h"

#include "common/platform_windows_pure.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                        length);
    return wide;
}

// The program's file name without its folder and ".exe", to caption a message box.
std::wstring ProgramName()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name.erase(0, name.find_last_of(L"\\/") + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

// Writes through a console handle, as wide characters, so that the console shows every letter
// whatever its code page.
bool WriteToConsole(HANDLE console, const std::string &utf8)
{
    const std::wstring text = Wide(utf8);
    DWORD written = 0;
    return WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written,
                         nullptr) &&
           written == text.size();
}

// Writes the UTF-8 bytes as they are, as a file or a pipe takes them.
bool WriteBytes(HANDLE file, const std::string &utf8)
{
    DWORD written = 0;
    return WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
           written == utf8.size();
}

// Standard output as the program got it: a console, or a file or a pipe it was redirected to.
// A windowed program started from a console without redirection has either no handle or one
// of that console that it cannot write through, since it is not attached to the console: the
// write then fails.
bool WriteToStandardOutput(const std::string &utf8)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    return GetConsoleMode(out, &mode) ? WriteToConsole(out, utf8) : WriteBytes(out, utf8);
}

// The console of the process that started the program (cmd, PowerShell, Windows Terminal),
// which does not wait for a windowed program: the lines appear after its prompt. The program
// lets go of the console afterwards, so that the console's Ctrl+C does not end it. Where the
// program has a console already (Wine attaches a windowed program to its parent's), the
// attaching fails and CONOUT$ is that console.
bool WriteToParentConsole(const std::string &utf8)
{
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
        written = WriteToConsole(console, utf8);
        CloseHandle(console);
    }
    if (attached)
        FreeConsole();
    return written;
}

// A window of freeglut's while a message box is up, and the window procedure it had.
struct QuietWindow {
    HWND window;
    bool unicode;
    LONG_PTR procedure;
};

// The windows quietened for one box: those of the program's window's class.
struct QuietWindows {
    ULONG_PTR window_class;
    std::vector<QuietWindow> windows;
};

LONG_PTR SetProcedure(HWND window, bool unicode, LONG_PTR procedure)
{
    return unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, procedure)
                   : SetWindowLongPtrA(window, GWLP_WNDPROC, procedure);
}

// For EnumThreadWindows: gives a window of the class the system's default window procedure.
BOOL CALLBACK Quieten(HWND window, LPARAM quiet_windows)
{
    auto *quiet = reinterpret_cast<QuietWindows *>(quiet_windows);
    if (GetClassLongPtrW(window, GCW_ATOM) == quiet->window_class) {
        const bool unicode = IsWindowUnicode(window) != 0;
        const auto system_procedure = reinterpret_cast<LONG_PTR>(
            unicode ? reinterpret_cast<WNDPROC>(DefWindowProcW) : DefWindowProcA);
        quiet->windows.push_back({window, unicode, SetProcedure(window, unicode, system_procedure)});
    }
    return TRUE;
}

// Gives a window back to freeglut and tells freeglut what it missed meanwhile: the window's
// present size, and that it needs drawing. A window closed meanwhile ends the program, as
// closing the window does at any other time.
void GiveBack(const QuietWindow &quiet)
{
    if (!IsWindow(quiet.window))
        std::exit(0);
    SetProcedure(quiet.window, quiet.unicode, quiet.procedure);
    RECT client;
    if (IsWindowVisible(quiet.window) && !IsIconic(quiet.window) &&
        GetClientRect(quiet.window, &client)) {
        PostMessageW(quiet.window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(client.right, client.bottom));
        InvalidateRect(quiet.window, nullptr, FALSE);
    }
}

// Shows the text in a message box with the error icon, owned by the program's window (the
// window of the current OpenGL context), which the box disables meanwhile; before there is a
// window, task-modal.
//
// A message box runs a modal message loop, and it hands the messages of every window of the
// thread to that window's procedure. freeglut's procedure calls the program's callbacks
// straight from there: Reshape (which calls Display) on a new size, Display while the window
// is being resized, Keyboard and Mouse on input, and a menu's entries. At start-up, an entry
// point the program is about to report missing would then be called. So, before the box,
// every top-level window of freeglut's class in this thread (the program's window, and the
// window freeglut makes for each menu; the programs open no subwindows) gets the system's
// default window procedure: whatever the system sends during the box, in whatever order, no
// code of freeglut or of the program runs. The window stays on the screen behind the box; a
// program that goes on afterwards gets it back (GiveBack). (Hiding or destroying the window
// instead would leave nothing for a program that goes on, and clearing GLUT's callbacks
// would need every program's callbacks to be known here.)
void ShowMessageBox(const std::wstring &text)
{
    const HDC device_context = wglGetCurrentDC();
    const HWND owner = device_context != nullptr ? WindowFromDC(device_context) : nullptr;
    QuietWindows quiet = {owner != nullptr ? GetClassLongPtrW(owner, GCW_ATOM) : 0, {}};
    if (owner != nullptr)
        EnumThreadWindows(GetCurrentThreadId(), Quieten, reinterpret_cast<LPARAM>(&quiet));

    MessageBoxW(owner, text.c_str(), ProgramName().c_str(),
                MB_OK | MB_ICONERROR | (owner != nullptr ? 0 : MB_TASKMODAL));

    for (const QuietWindow &window : quiet.windows)
        GiveBack(window);
}

} // namespace

void *LookUpEntryPoint(const char *name)
{
    return EntryPointFromWglAnswer(reinterpret_cast<void *>(wglGetProcAddress(name)));
}

TitleEncoding WindowTitleEncoding()
{
    return TITLE_UTF8;
}

void NameCurrentWindow(const char *)
{
}

void TellUser(const char *text)
{
    const std::string output = WithWindowsLineEnds(text);
    if (WriteToStandardOutput(output) || WriteToParentConsole(output))
        return;
    ShowMessageBox(Wide(BoxText(text)));
}
