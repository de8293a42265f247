# tesserix_window_icon(<target> <svg>)
#
# Renders the picture <svg> at its own size when building and gives <target> the header
# window_icon.h, which holds it as `windowIcon`, a platform::Icon. The window then shows the
# same icon as the menu entry, drawn by the renderer that desktops use for it (librsvg, through
# gdk-pixbuf's loader), and the program needs nothing at run time to show it.
#
# Run as a script (cmake -DPIXDATA=<file> -DHEADER=<file> -DSOURCE=<name> -P WindowIcon.cmake),
# it turns gdk-pixbuf's raw pixel dump into that header.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${PIXDATA} hex HEX)
  # The dump's header: magic "GdkP", length, type, row stride, width, height, 4 bytes each,
  # big-endian; type 0x01010002 is RGBA, 8 bits a channel, uncompressed.
  string(SUBSTRING "${hex}" 0 24 magicAndType)
  if(NOT magicAndType MATCHES "^47646b50........01010002$")
    message(FATAL_ERROR "${PIXDATA} is not an uncompressed RGBA pixel dump")
  endif()
  string(SUBSTRING "${hex}" 24 8 stride)
  string(SUBSTRING "${hex}" 32 8 width)
  string(SUBSTRING "${hex}" 40 8 height)
  math(EXPR stride "0x${stride}")
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  math(EXPR rowBytes "${width} * 4")
  if(NOT stride EQUAL rowBytes)
    message(FATAL_ERROR "${PIXDATA}: rows of ${stride} bytes for ${width} pixels")
  endif()
  string(SUBSTRING "${hex}" 48 -1 pixels)
  string(LENGTH "${pixels}" digits)
  math(EXPR expected "${stride} * ${height} * 2")
  if(NOT digits EQUAL expected)
    message(FATAL_ERROR "${PIXDATA}: not the ${stride} by ${height} bytes its header gives")
  endif()
  # Sixteen bytes a line.
  string(REPEAT "[0-9a-f]" 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n" pixels "${pixels}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," pixels "${pixels}")
  file(WRITE ${HEADER} "// Made when building from ${SOURCE};
// edit that picture, not this.
#pragma once

#include \"desktop.h\"

inline constexpr unsigned char windowIconPixels[] = {
${pixels}};
inline constexpr platform::Icon windowIcon{${width}, ${height}, windowIconPixels};
")
  return()
endif()

find_program(GDK_PIXBUF_PIXDATA gdk-pixbuf-pixdata REQUIRED)
set(TESSERIX_WINDOW_ICON_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(tesserix_window_icon target svg)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/window_icon)
  file(MAKE_DIRECTORY ${dir})
  cmake_path(RELATIVE_PATH svg BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE source)
  add_custom_command(OUTPUT ${dir}/window_icon.h
    COMMAND ${GDK_PIXBUF_PIXDATA} ${svg} ${dir}/icon.pixdata
    COMMAND ${CMAKE_COMMAND} -DPIXDATA=${dir}/icon.pixdata -DHEADER=${dir}/window_icon.h
            -DSOURCE=${source} -P ${TESSERIX_WINDOW_ICON_SCRIPT}
    DEPENDS ${svg} ${TESSERIX_WINDOW_ICON_SCRIPT}
    COMMENT "Rendering the window icon of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${dir}/window_icon.h)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
