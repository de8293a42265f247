// Counts the allocations made through this program's operator new, so that a test can show a
// stretch of code makes none. Linking it replaces operator new and delete for the whole program.
#pragma once

#include <streambuf>

namespace alloccount {

/// How many times operator new has been called since the program started.
long allocations();

/// An output that swallows what a game writes each frame, where a string stream would allocate
/// as it grows.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace alloccount
