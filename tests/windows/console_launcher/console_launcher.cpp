// Starts a windowed program as a console (cmd, PowerShell) starts one on Windows, for the
// tests of what the program shows there: the program is not attached to the console, which
// Windows never does for a windowed program and Wine otherwise does for a child of a console
// program (DETACHED_PROCESS), and it gets either no standard handles or, with --handles, the
// launcher's own, which belong to the console and which the program, not attached, cannot
// write through. Waits for the program and ends with its exit status.
//   console_launcher [--handles] PROGRAM.exe
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t **argv)
{
    const bool handles = argc == 3 && std::wcscmp(argv[1], L"--handles") == 0;
    if (argc != (handles ? 3 : 2)) {
        std::fwprintf(stderr, L"usage: console_launcher [--handles] PROGRAM.exe\n");
        return 2;
    }
    const wchar_t *program = argv[argc - 1];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (handles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program, nullptr, nullptr, nullptr, handles, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &started)) {
        std::fwprintf(stderr, L"cannot start %ls: error %lu\n", program, GetLastError());
        return 2;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
