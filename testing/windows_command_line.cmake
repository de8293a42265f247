# Run as a script (cmake -DPROGRAM=<exe> -DNAME=<Game> -DVERSION=<version> -DEMULATOR=<runner>
# -DSCRATCH=<dir> -P windows_command_line.cmake): the Windows program answers its command line
# as on Linux, through a pipe and into a file, with \n line ends and no window.
set(failures "")
function(expect what actual wanted)
  if(NOT actual STREQUAL wanted)
    string(REPLACE "\r" "\\r" actual "${actual}")
    string(APPEND failures "${what}: got '${actual}', wanted '${wanted}'\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# What one stream of a case wrote: `wanted` as it stands, or a pattern when it begins with ^.
function(expect_stream what got wanted)
  if(got MATCHES "\r")
    expect("${what} has \\r in it" "${got}" "no \\r")
  elseif(wanted MATCHES "^\\^")
    if(NOT got MATCHES "${wanted}")
      expect("${what}" "${got}" "${wanted}")
    endif()
  else()
    expect("${what}" "${got}" "${wanted}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Each case: its arguments, its status, and what it writes on standard output and error.
function(check name arguments status out err)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
    RESULT_VARIABLE gotStatus OUTPUT_VARIABLE gotOut ERROR_VARIABLE gotErr TIMEOUT 120)
  # Wine's own complaints (a busy machine's wineserver that went away) are not the program's.
  string(REGEX REPLACE "(^|\n)wine[^\n]*(\n|$)" "\\1" gotErr "${gotErr}")
  expect("${name}: status" "${gotStatus}" "${status}")
  expect_stream("${name}: stdout" "${gotOut}" "${out}")
  expect_stream("${name}: stderr" "${gotErr}" "${err}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check("--version" --version 0 "${NAME} ${VERSION}\n" "")
check("--help" --help 0 "^Usage: ${NAME} \\[-q\\] \\[X option\\]\\.\\.\\.\n.*\n\nThe manual: man 6 ${NAME}\n$" "")
check("an unknown option" --bogus 2 "" "${NAME}: unknown option '--bogus' (see ${NAME} --help)\n")
check("--quiet then an unknown option" "--quiet;-x" 2 ""
  "${NAME}: unknown option '-x' (see ${NAME} --help)\n")

# Into a file as well: the handle it was started with, not the console's.
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --version OUTPUT_FILE ${SCRATCH}/version
  RESULT_VARIABLE gotStatus TIMEOUT 120)
file(READ ${SCRATCH}/version written HEX)
expect("--version into a file: status" "${gotStatus}" 0)
string(HEX "${NAME} ${VERSION}\n" wanted)
expect("--version into a file: its bytes" "${written}" "${wanted}")

if(failures)
  message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
