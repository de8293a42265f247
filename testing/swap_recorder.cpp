// Preloaded into a game to watch its frames from outside, by the window tests and by
// scripts/bench-frames; each use is switched on by its own environment variables.
//
// TESSERIX_SWAP_RECORD names a file to which each buffer swap appends one line,
// "<nanoseconds> <times>": the monotonic time at which it returned and how often the frame it
// ended switched face culling on. So a test can count the frames of a game that writes none,
// see when they come, and see whether they cull, which the picture never shows.
//
// TESSERIX_FRAME_METER names a file to which, after a warm-up of TESSERIX_FRAME_METER_WARMUP
// seconds from the first frame (2 if unset) and a window of TESSERIX_FRAME_METER_SECONDS of
// steady play (3 if unset), one line "frames wall_seconds cpu_seconds allocations" is written
// for that window, the allocations being the calls to malloc and its kin; then the game ends
// with status 0.
#include <GL/gl.h>
#include <GL/glx.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int cullingSwitchedOn = 0;

/// Whether allocations are counted now, and how many were.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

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

double now(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double setting(const char* name, double fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : fallback;
}

/// After the warm-up, counts the frames, the CPU time and the allocations of the window of
/// steady play; at its end writes them and ends the game.
void meter()
{
    static const char* const path = std::getenv("TESSERIX_FRAME_METER");
    if (!path)
        return;
    static const double warmup = setting("TESSERIX_FRAME_METER_WARMUP", 2);
    static const double seconds = setting("TESSERIX_FRAME_METER_SECONDS", 3);
    static const double firstFrame = now(CLOCK_MONOTONIC);
    static double startWall = 0, startCpu = 0;
    static long frames = 0;
    const double wall = now(CLOCK_MONOTONIC);
    if (!counting.load()) {
        if (wall - firstFrame >= warmup) {
            startWall = wall;
            startCpu = now(CLOCK_PROCESS_CPUTIME_ID);
            frames = 0;
            counting.store(true);
        }
        return;
    }
    ++frames;
    if (wall - startWall < seconds)
        return;
    const double cpu = now(CLOCK_PROCESS_CPUTIME_ID) - startCpu;
    if (FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%ld %.6f %.6f %ld\n", frames, wall - startWall, cpu,
                     allocations.load());
        std::fclose(out);
    }
    _exit(0);
}

// The allocator's functions stand in front of the next ones, the C library's or a sanitizer's,
// found with dlsym. dlsym may allocate as it looks them up: what it asks for meanwhile comes
// from a small store of our own, which free() then leaves alone.
struct Allocator {
    void* (*malloc)(size_t);
    void* (*calloc)(size_t, size_t);
    void* (*realloc)(void*, size_t);
    void (*free)(void*);
    void* (*memalign)(size_t, size_t);
};

Allocator next{};
std::atomic<bool> lookingUp{false};
alignas(std::max_align_t) char store[64 * 1024];
std::atomic<size_t> storeUsed{0};
/// Each block of the store starts with its size, which keeps the block after it aligned.
constexpr size_t header = alignof(std::max_align_t);

bool fromStore(const void* p)
{
    return p >= store && p < store + sizeof store;
}

void* storeBlock(size_t n)
{
    const size_t size = (n + 2 * header - 1) / header * header;
    const size_t at = storeUsed.fetch_add(size);
    if (at + size > sizeof store)
        return nullptr;
    std::memcpy(store + at, &n, sizeof n);
    return store + at + header;
}

/// The next allocator, once found; false while the lookup itself allocates.
bool found()
{
    if (next.free)
        return true;
    if (lookingUp.exchange(true))
        return false;
    Allocator all{};
    all.malloc = following<void* (*)(size_t)>("malloc");
    all.calloc = following<void* (*)(size_t, size_t)>("calloc");
    all.realloc = following<void* (*)(void*, size_t)>("realloc");
    all.memalign = following<void* (*)(size_t, size_t)>("memalign");
    all.free = following<void (*)(void*)>("free");
    next = all;
    lookingUp.store(false);
    return next.free != nullptr;
}

void counted()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(size_t n)
{
    if (!found())
        return storeBlock(n);
    counted();
    return next.malloc(n);
}

void* calloc(size_t count, size_t n)
{
    // The store is zero until used, and each block is used once.
    if (!found())
        return n && count > SIZE_MAX / n ? nullptr : storeBlock(count * n);
    counted();
    return next.calloc(count, n);
}

void* realloc(void* p, size_t n)
{
    if (fromStore(p)) {
        size_t old = 0;
        std::memcpy(&old, static_cast<char*>(p) - header, sizeof old);
        void* moved = malloc(n);
        if (moved)
            std::memcpy(moved, p, old < n ? old : n);
        return moved;
    }
    if (!found())
        return storeBlock(n);
    counted();
    return next.realloc(p, n);
}

void free(void* p)
{
    if (!p || fromStore(p))
        return;
    if (found())
        next.free(p);
}

void* memalign(size_t alignment, size_t n)
{
    if (!found())
        return alignment <= header ? storeBlock(n) : nullptr;
    counted();
    return next.memalign(alignment, n);
}

void* aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void** out, size_t alignment, size_t n)
{
    void* p = memalign(alignment, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void glEnable(GLenum capability)
{
    static const auto real = following<void (*)(GLenum)>("glEnable");
    if (capability == GL_CULL_FACE)
        ++cullingSwitchedOn;
    real(capability);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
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
    meter();
}

}  // extern "C"
