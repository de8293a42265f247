# Run as a script (cmake -DICON=<file> -DSIZES=<n;...> -DPICTURES=<png;...> -P WindowsIcon.cmake):
# writes the Windows icon <file> that holds each square PNG picture of PICTURES, SIZES[i]
# pixels wide, as it stands (Windows reads PNG pictures in icons at every size).
#
# The icon's header and directory are little-endian binary, which CMake's strings cannot hold
# (no NUL byte): printf writes them from octal escapes, and the pictures follow as they are.
list(LENGTH PICTURES count)
list(LENGTH SIZES sizeCount)
if(NOT count EQUAL sizeCount OR count EQUAL 0)
  message(FATAL_ERROR "${ICON}: ${count} pictures for ${sizeCount} sizes")
endif()

# Octal escapes for the `bytes` lowest bytes of `value`, lowest first.
function(little_endian out value bytes)
  set(text "")
  foreach(i RANGE 1 ${bytes})
    math(EXPR byte "${value} & 255")
    math(EXPR value "${value} >> 8")
    math(EXPR high "${byte} >> 6")
    math(EXPR middle "(${byte} >> 3) & 7")
    math(EXPR low "${byte} & 7")
    string(APPEND text "\\${high}${middle}${low}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reserved, type 1 (icon), the number of pictures; then 16 bytes a picture.
little_endian(reserved 0 2)
little_endian(type 1 2)
little_endian(number ${count} 2)
set(header "${reserved}${type}${number}")
math(EXPR offset "6 + 16 * ${count}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET PICTURES ${i} picture)
  list(GET SIZES ${i} size)
  file(READ ${picture} signature LIMIT 24 HEX)
  # A PNG's first chunk, IHDR, gives its width and height, 4 bytes each, big-endian.
  string(SUBSTRING "${signature}" 32 8 width)
  string(SUBSTRING "${signature}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature MATCHES "^89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${picture}: not a PNG picture of ${size} by ${size} pixels")
  endif()
  file(SIZE ${picture} length)
  # Width and height take one byte each, 0 standing for 256.
  math(EXPR side "${size} % 256")
  little_endian(side ${side} 1)
  little_endian(colours 0 2)
  little_endian(planes 1 2)
  little_endian(bits 32 2)
  little_endian(lengthBytes ${length} 4)
  little_endian(offsetBytes ${offset} 4)
  string(APPEND header "${side}${side}${colours}${planes}${bits}${lengthBytes}${offsetBytes}")
  math(EXPR offset "${offset} + ${length}")
endforeach()

execute_process(COMMAND printf "${header}" OUTPUT_FILE ${ICON}.head RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${ICON}: printf could not write the header")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${ICON}.head ${PICTURES} OUTPUT_FILE ${ICON}
  RESULT_VARIABLE failed)
file(REMOVE ${ICON}.head)
file(SIZE ${ICON} written)
if(failed OR NOT written EQUAL offset)
  file(REMOVE ${ICON})
  message(FATAL_ERROR "${ICON}: ${written} bytes written of ${offset}")
endif()
