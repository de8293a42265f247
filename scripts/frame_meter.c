/* Preloaded into a game by scripts/bench-frames: counts the frames (buffer swaps), the heap
 * allocations (malloc, calloc, realloc, aligned allocations) and the process's CPU time over a
 * window of steady play, writes them to a file and ends the game.
 *   FRAME_METER_OUT      file to write "frames wall_seconds cpu_seconds allocations" to
 *   FRAME_METER_WARMUP   seconds from the first frame before counting starts (default 2)
 *   FRAME_METER_SECONDS  seconds to count (default 3) */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void *__libc_memalign(size_t, size_t);

static atomic_long allocations;
static atomic_int counting;

void *malloc(size_t n)
{
    if (atomic_load_explicit(&counting, memory_order_relaxed))
        atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_malloc(n);
}

void *calloc(size_t count, size_t n)
{
    if (atomic_load_explicit(&counting, memory_order_relaxed))
        atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_calloc(count, n);
}

void *realloc(void *p, size_t n)
{
    if (atomic_load_explicit(&counting, memory_order_relaxed))
        atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_realloc(p, n);
}

void *memalign(size_t alignment, size_t n)
{
    if (atomic_load_explicit(&counting, memory_order_relaxed))
        atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    return __libc_memalign(alignment, n);
}

void *aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void **out, size_t alignment, size_t n)
{
    void *p = memalign(alignment, n);
    if (!p)
        return 12; /* ENOMEM */
    *out = p;
    return 0;
}

static double now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double setting(const char *name, double fallback)
{
    const char *value = getenv(name);
    return value && *value ? atof(value) : fallback;
}

typedef void (*SwapBuffers)(void *display, unsigned long drawable);

void glXSwapBuffers(void *display, unsigned long drawable)
{
    static SwapBuffers real;
    static double firstFrame, startWall, startCpu, warmup, seconds;
    static long frames;
    if (!real) {
        real = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
        warmup = setting("FRAME_METER_WARMUP", 2);
        seconds = setting("FRAME_METER_SECONDS", 3);
        firstFrame = now(CLOCK_MONOTONIC);
    }
    real(display, drawable);

    const double wall = now(CLOCK_MONOTONIC);
    if (!atomic_load(&counting)) {
        if (wall - firstFrame >= warmup) {
            startWall = wall;
            startCpu = now(CLOCK_PROCESS_CPUTIME_ID);
            frames = 0;
            atomic_store(&counting, 1);
        }
        return;
    }
    ++frames;
    if (wall - startWall < seconds)
        return;
    const double cpu = now(CLOCK_PROCESS_CPUTIME_ID) - startCpu;
    const long allocated = atomic_load(&allocations);
    const char *path = getenv("FRAME_METER_OUT");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%ld %.6f %.6f %ld\n", frames, wall - startWall, cpu, allocated);
        fclose(out);
    }
    _exit(0);
}
