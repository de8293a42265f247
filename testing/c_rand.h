// Which generator the C library's `rand` is, for the tests that pin values which depend on the
// level: the games never seed it, so the first level of each is its C library's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

/// The generators of the C libraries the games are built with.
enum class CRand { glibc, windows, other };

/// The first value of `rand` after srand(1), which is also the state it starts in unseeded.
inline int firstRandValue()
{
    std::srand(1);
    const int first = std::rand();
    std::srand(1);
    return first;
}

/// This program's generator, told before any test runs, so that no test's draws are disturbed.
inline const CRand cRand = [] {
    switch (firstRandValue()) {
    case 1804289383: return CRand::glibc;
    case 41: return CRand::windows;  // (214013 + 2531011) >> 16, as msvcrt and the UCRT have it
    default: return CRand::other;
    }
}();

/// A value pinned once for each generator.
template <typename T>
struct PerCRand {
    T glibc;
    T windows;
};

/// The value of `values` pinned for this program's generator.
template <typename T>
T pinned(const PerCRand<T>& values)
{
    if (cRand == CRand::windows)
        return values.windows;
    if (cRand == CRand::other)
        ADD_FAILURE() << "rand is neither glibc's nor the Windows C library's (its first value "
                      << firstRandValue() << "): pin this generator's values beside theirs";
    return values.glibc;
}
