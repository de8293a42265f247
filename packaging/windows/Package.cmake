# Run by the zip and installer targets as cmake -D<name>=<value>... -P Package.cmake: gathers
# what ships for Windows into STAGE, with the release's date as every file's time, fixed modes
# and Windows line ends in the texts, then packs it into OUTPUT with ZIP, or builds the
# installer from SCRIPT with MAKENSIS, with ICON as its own. PROGRAMS and TEXTS are lists
# separated by commas; CHANGELOG gives the release's date unless SOURCE_DATE_EPOCH is set;
# VERSION is the project's.
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "," ";" TEXTS "${TEXTS}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  # The latest entry's trailer: " -- Name <address>  Tue, 22 Dec 2026 12:00:00 +0000".
  file(STRINGS ${CHANGELOG} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^.*>  " "" date "${trailer}")
  execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
set(files)
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  file(COPY_FILE ${program} ${STAGE}/${name})
  file(CHMOD ${STAGE}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND files ${name})
endforeach()
# Notepad and every Windows reader expect CRLF; .txt opens them with a double-click.
foreach(text IN LISTS TEXTS)
  get_filename_component(name ${text} NAME_WE)
  file(READ ${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${STAGE}/${name}.txt "${content}")
  file(CHMOD ${STAGE}/${name}.txt PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND files ${name}.txt)
endforeach()
list(TRANSFORM files PREPEND ${STAGE}/ OUTPUT_VARIABLE paths)
execute_process(COMMAND touch -d @${epoch} ${paths} ${STAGE} COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE ${OUTPUT})
if(ZIP)
  # Zip keeps local times: in UTC they are the same wherever it runs. -X leaves out the
  # owner and the extra time fields, -D the folder's own entry; the files go in this order.
  get_filename_component(parent ${STAGE} DIRECTORY)
  get_filename_component(top ${STAGE} NAME)
  list(TRANSFORM files PREPEND ${top}/)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -9 -q ${OUTPUT} ${files}
                  WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
elseif(MAKENSIS)
  set(bytes 0)
  foreach(path IN LISTS paths)
    file(SIZE ${path} size)
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  math(EXPR kilobytes "(${bytes} + 1023) / 1024")
  execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${STAGE}
                          -DSIZE_KB=${kilobytes} -DOUTFILE=${OUTPUT} -DICON=${ICON} ${SCRIPT}
                  COMMAND_ERROR_IS_FATAL ANY)
else()
  message(FATAL_ERROR "neither ZIP nor MAKENSIS given")
endif()
