// Preloaded into a game by the window tests that ask for it: notes each buffer swap, with the
// monotonic time at which it returned and how often the frame it ended switched face culling
// on, one line "<nanoseconds> <times>" per swap, appended to the file TESSERIX_SWAP_RECORD
// names. So a test can count the frames of a game that writes none, see when they come, and see
// whether they cull, which the picture never shows.
#include <GL/gl.h>
#include <GL/glx.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int cullingSwitchedOn = 0;

/// The function this library stands in front of.
template <typename Function>
Function following(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int recordFile()
{
    static const int fd = [] {
        const char* path = std::getenv("TESSERIX_SWAP_RECORD");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

}  // namespace

extern "C" void glEnable(GLenum capability)
{
    static const auto real = following<void (*)(GLenum)>("glEnable");
    if (capability == GL_CULL_FACE)
        ++cullingSwitchedOn;
    real(capability);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const auto real = following<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    real(display, drawable);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %d\n",
                                     now.tv_sec * 1000000000LL + now.tv_nsec, cullingSwitchedOn);
    cullingSwitchedOn = 0;
    if (recordFile() >= 0 && length > 0) {
        // One write per line, appended whole, so a reader never sees two lines mixed.
        [[maybe_unused]] const ssize_t written =
            write(recordFile(), line, static_cast<size_t>(length));
    }
}
