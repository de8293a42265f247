# arm64 with Debian's cross compiler; its programs, and so its tests, run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(triplet aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# No -L: with libc6:arm64 installed, the cross toolchain's loader would pair with the multiarch
# libc, and every forked child hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
