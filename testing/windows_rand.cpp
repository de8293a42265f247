// The Windows C library's rand, preloaded into a Linux game so that it rolls the levels that
// the same game rolls on Windows, where rand is another generator than glibc's.
#include <cstdlib>

namespace {

/// The state before any call: the games never seed, and Windows starts from 1 as glibc does.
unsigned state = 1;

}  // namespace

// glibc's RAND_MAX is larger, but every game reduces the result modulo a small count, so the
// narrower range changes nothing else.
extern "C" int rand() noexcept
{
    state = state * 214013u + 2531011u;
    return static_cast<int>(state >> 16 & 0x7fff);
}

extern "C" void srand(unsigned seed) noexcept
{
    state = seed;
}
