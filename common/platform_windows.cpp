#include "common/platform.h"

#include "common/platform_windows_pure.h"

#include <windows.h>

#include <string>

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
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0, mode = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        // Started from Explorer: a windowed program has no console to print on.
        MessageBoxW(nullptr, Wide(BoxText(text)).c_str(), ProgramName().c_str(),
                    MB_OK | MB_ICONINFORMATION);
    } else if (GetConsoleMode(out, &mode)) {
        const std::wstring wide = Wide(output);
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        // A file or a pipe takes the UTF-8 bytes as they are.
        WriteFile(out, output.data(), static_cast<DWORD>(output.size()), &written, nullptr);
    }
}
