// Counts the allocations made through this program's operator new, so that a test can show a
// stretch of code makes none. Linking it replaces operator new and delete for the whole program.
#pragma once

namespace alloccount {

/// How many times operator new has been called since the program started.
long allocations();

}  // namespace alloccount
