// The game window on the Windows desktop: its icons, from the program's own icon resource, and
// the design's own key state.
#include "desktop.h"
#include "keys.h"

#include <windows.h>

namespace platform {

void identifyWindow(const char*, const Icon&)
{
    // Windows ties a window to its program by the program itself, and freeglut's window class
    // carries the icon resource GLUT_ICON at the large size only: give the window each size
    // it shows (title bar and taskbar, Alt+Tab) drawn for that size, not scaled.
    const HWND window = WindowFromDC(wglGetCurrentDC());
    if (!window)
        return;
    const HINSTANCE program = GetModuleHandle(nullptr);
    const struct {
        WPARAM which;
        int width, height;
    } sizes[] = {
        {ICON_SMALL, SM_CXSMICON, SM_CYSMICON},
        {ICON_BIG, SM_CXICON, SM_CYICON},
    };
    for (const auto& size : sizes) {
        // Shared: Windows frees it with the program.
        const HANDLE icon = LoadImageA(program, "GLUT_ICON", IMAGE_ICON,
                                       GetSystemMetrics(size.width),
                                       GetSystemMetrics(size.height), LR_SHARED);
        if (icon)
            SendMessageA(window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
}

void followWindowSystemKeys()
{
    windows::keysFromWindows(true);
}

}  // namespace platform
