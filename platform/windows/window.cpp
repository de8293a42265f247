// The game window on the Windows desktop: its icons, from the program's own icon resource, the
// design's own key state, fullscreen by the window's own style, and the rest while it is hidden.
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

namespace {

/// The window's style and place before it went fullscreen, to go back to.
bool isFullscreen = false;
LONG_PTR styleBefore = 0;
RECT placeBefore{};

}  // namespace

void toggleFullscreen()
{
    const HWND window = WindowFromDC(wglGetCurrentDC());
    if (!window)
        return;
    if (!isFullscreen) {
        // A window without frame or title, covering the monitor it is mostly on.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        styleBefore = GetWindowLongPtrA(window, GWL_STYLE);
        GetWindowRect(window, &placeBefore);
        SetWindowLongPtrA(window, GWL_STYLE, styleBefore & ~LONG_PTR{WS_OVERLAPPEDWINDOW});
        const RECT& all = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, all.left, all.top, all.right - all.left,
                     all.bottom - all.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrA(window, GWL_STYLE, styleBefore);
        SetWindowPos(window, nullptr, placeBefore.left, placeBefore.top,
                     placeBefore.right - placeBefore.left, placeBefore.bottom - placeBefore.top,
                     SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    isFullscreen = !isFullscreen;
}

void waitForWindowNews(int ms)
{
    // Any message for this thread's windows, its showing again among them, ends the wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms > 0 ? static_cast<DWORD>(ms) : 0,
                              QS_ALLINPUT);
}

void endWhenTheWindowIsLost(const char*)
{
    // No X server to lose here, and no other program can destroy the window (only the thread
    // that made a window destroys it); closing it is freeglut's to handle, as ever.
}

}  // namespace platform
