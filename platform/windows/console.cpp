// The Windows side's standard output and error. A program of the GUI subsystem, which opens no
// console window of its own, has them only when it was started with them (redirected to a file
// or a pipe, or by Wine from a terminal); otherwise it writes to the console of whoever started
// it, if any. Either way in binary mode, so that lines end in \n as on Linux.
#include "system.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace platform::system {
namespace {

bool usable(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void openStandardDescriptors()
{
    bool attached = false;
    const auto open = [&](DWORD which, std::FILE* stream) {
        if (!usable(GetStdHandle(which))) {
            // Once: the console of the process that started this one, when it has one.
            if (!attached)
                attached = AttachConsole(ATTACH_PARENT_PROCESS);
            if (!attached || !std::freopen("CONOUT$", "w", stream))
                return;
        }
        // Only on a stream with a handle: the C library stops a program that sets the mode of
        // a descriptor that has none.
        _setmode(_fileno(stream), _O_BINARY);
    };
    open(STD_OUTPUT_HANDLE, stdout);
    open(STD_ERROR_HANDLE, stderr);
}

}  // namespace platform::system
