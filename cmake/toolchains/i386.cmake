# i386 with Debian's cross compiler (x87 arithmetic, as Debian builds it); an amd64 kernel
# runs its programs natively.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(triplet i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
