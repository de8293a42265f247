# What a cross build with Debian's cross compiler and the target's libraries installed through
# multiarch needs, for the toolchain file that sets `triplet` (the GNU triplet of the compiler
# and pkg-config) and CMAKE_LIBRARY_ARCHITECTURE (the multiarch directory) before including it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${triplet}-g++)

# The target's pkg-config reports the target's directories; the build machine's would hand
# FindGLUT the build machine's libglut.so.
set(PKG_CONFIG_EXECUTABLE ${triplet}-pkg-config CACHE FILEPATH "pkg-config of the target")
