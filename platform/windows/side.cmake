# The Windows side of the platform layer, as platform/CMakeLists.txt takes each side: the sources
# of each library, what the desktop part links, and the side's own tests.
set(side_core windows/time.cpp windows/keys.cpp)
set(side_start windows/console.cpp)
set(side_desktop windows/window.cpp)
set(side_desktop_libraries OpenGL::GL)
set(side_unit_tests windows/tests/keys_test.cpp)
