# What the Windows build needs beyond the Linux one's: freeglut and GoogleTest built from
# Debian's sources, programs that need no DLL beyond Windows' own and come out byte for byte
# the same from any folder, and the unit tests run under Wine (the window tests drive X
# directly, so they are the Linux build's only).

# The players' build: without a build type the games would be built unoptimised.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type" FORCE)
endif()

# No libstdc++, libgcc or winpthread DLL to ship beside the .exe files, and no link time in
# their headers.
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
# Nor the debugging data of the C++ runtime, which would be most of a played build's size.
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)
# Neither the source nor the build folder ends up in a program (assertions, debugging data).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# GCC 12, optimising, takes libstdc++'s own string concatenation for overlapping copies (a
# false warning of that version); the Linux builds that have tests are not optimised.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

enable_language(RC)
find_package(OpenGL REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsFreeglut.cmake)
# The games link GLUT::GLUT on every system.
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)

if(TESSERIX_TESTS)
  # GoogleTest as Debian ships its sources, built with the games' compiler and its own flags.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")
  # Listing a test program's tests starts Wine, seconds each time: list them when ctest runs,
  # not on every build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# tesserix_windows_program(<Game> <svg> <title>)
#
# Makes <Game> a Windows program as players expect one: no console window of its own (the
# start-up finds the terminal or file it was started with), the icon rendered from <svg> at
# the sizes Windows shows (the window's, the taskbar's and Explorer's) as the resource that
# freeglut gives its windows, and a version resource with the project's version.
set(TESSERIX_WINDOWS_ICON_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsIcon.cmake)
find_program(GDK_PIXBUF_THUMBNAILER gdk-pixbuf-thumbnailer REQUIRED)

function(tesserix_windows_program game svg title)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows_resources)
  file(MAKE_DIRECTORY ${dir})
  set(sizes 16 20 24 32 40 48 64 96 128 256)
  set(pictures "")
  set(render "")
  foreach(size IN LISTS sizes)
    list(APPEND pictures ${dir}/icon-${size}.png)
    list(APPEND render COMMAND ${GDK_PIXBUF_THUMBNAILER} -s ${size} ${svg} ${dir}/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${dir}/${game}.ico
    ${render}
    COMMAND ${CMAKE_COMMAND} -DICON=${dir}/${game}.ico "-DSIZES=${sizes}"
            "-DPICTURES=${pictures}" -P ${TESSERIX_WINDOWS_ICON_SCRIPT}
    DEPENDS ${svg} ${TESSERIX_WINDOWS_ICON_SCRIPT}
    COMMENT "Rendering the Windows icon of ${game}" VERBATIM)

  set(TESSERIX_GAME ${game})
  set(TESSERIX_TITLE ${title})
  set(TESSERIX_ICON ${dir}/${game}.ico)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.rc.in ${dir}/${game}.rc @ONLY)
  target_sources(${game} PRIVATE ${dir}/${game}.rc)
  set_source_files_properties(${dir}/${game}.rc PROPERTIES OBJECT_DEPENDS ${dir}/${game}.ico)
  # TESSERIX_ICON: for what ships beside the program, such as the installer's own icon.
  set_target_properties(${game} PROPERTIES WIN32_EXECUTABLE ON TESSERIX_ICON ${dir}/${game}.ico)
endfunction()
