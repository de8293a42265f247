# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix); its programs, and so the
# unit tests, run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
# The posix thread model: the win32 one has no std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ctest starts a Wine process for each test, and for each test program's list of tests: with no
# wineserver running, every one of them starts its own and waits for it (seconds a test). Start
# a persistent one in the same WINEPREFIX first (`wineserver -p`, as scripts/windows-check
# does), and stop it after (`wineserver -k`); then the whole suite takes seconds.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
