# The Linux side of the platform layer, as platform/CMakeLists.txt takes each side: the sources
# of each library, what the desktop part links, and the side's own tests.
set(side_core linux/time.cpp linux/keys.cpp)
set(side_start linux/descriptors.cpp)
set(side_desktop linux/x11_window.cpp linux/x11_keys.cpp)
set(side_desktop_libraries X11::X11 OpenGL::GLX)
set(side_unit_tests
  linux/tests/keys_test.cpp linux/tests/x11_keys_test.cpp linux/tests/descriptors_test.cpp)

# The window's identity written on a real X server and read back as another client reads it.
function(tesserix_platform_side_tests)
  add_executable(platform_x11_tests linux/tests/x11_window_test.cpp)
  target_include_directories(platform_x11_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/linux)
  target_link_libraries(platform_x11_tests PRIVATE
    tesserix_desktop tesserix_window_harness X11::X11 GTest::gtest_main)
  gtest_discover_tests(platform_x11_tests TEST_PREFIX "platform." PROPERTIES
    LABELS integration TIMEOUT 300)
endfunction()
