# freeglut for the Windows build: Debian's own source package of the version the Linux build
# uses, built static with this build's toolchain while configuring, once per build tree, and
# found as the target FreeGLUT::freeglut_static (its freeglut.pc names a library that is not
# there, so pkg-config is of no use).
#
# The source comes through apt from the archives this machine already uses, with a sources
# list and a state of its own in the build tree, so the machine's apt is left as it is. The
# downloaded files are kept in ${TESSERIX_CACHE}/freeglut-<version> (the user's cache folder's
# tesserix unless set), so a new build tree needs no download.

if(DEFINED ENV{XDG_CACHE_HOME})
  set(cacheHome $ENV{XDG_CACHE_HOME})
else()
  set(cacheHome $ENV{HOME}/.cache)
endif()
set(TESSERIX_CACHE ${cacheHome}/tesserix CACHE PATH "Where downloads outlive the build tree")

# The version of the Linux build's freeglut: one version even when several architectures of
# it are installed.
function(tesserix_freeglut_version out)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Version}\\n" libglut-dev
    OUTPUT_VARIABLE versions RESULT_VARIABLE failed ERROR_QUIET)
  string(STRIP "${versions}" versions)
  string(REPLACE "\n" ";" versions "${versions}")
  list(REMOVE_DUPLICATES versions)
  list(LENGTH versions count)
  if(failed OR NOT count EQUAL 1)
    message(FATAL_ERROR "The Windows build takes freeglut's source of the installed "
      "libglut-dev's version; found '${versions}'. Install libglut-dev (scripts/deps).")
  endif()
  set(${out} ${versions} PARENT_SCOPE)
endfunction()

# Writes into <dir> sources lists that ask for the sources of every archive the machine gets
# packages from: each deb entry of /etc/apt/sources.list and sources.list.d becomes deb-src,
# with its own URIs, suites, components and keys.
function(tesserix_source_lists dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/sources.list.d)
  set(oneLine "")
  if(EXISTS /etc/apt/sources.list)
    file(STRINGS /etc/apt/sources.list lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*deb[ \t]+(.*)$")
        string(APPEND oneLine "deb-src ${CMAKE_MATCH_1}\n")
      endif()
    endforeach()
  endif()
  file(WRITE ${dir}/sources.list "${oneLine}")
  file(GLOB parts /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list)
  foreach(part IN LISTS parts)
    get_filename_component(name ${part} NAME)
    file(STRINGS ${part} lines)
    set(text "")
    foreach(line IN LISTS lines)
      if(name MATCHES "\\.list$")
        if(line MATCHES "^[ \t]*deb[ \t]+(.*)$")
          string(APPEND text "deb-src ${CMAKE_MATCH_1}\n")
        endif()
      elseif(line MATCHES "^Types:(.*)$")
        # A stanza that gives no binary packages has no sources we use either.
        if(CMAKE_MATCH_1 MATCHES "(^|[ \t])deb([ \t]|$)")
          string(APPEND text "Types: deb-src\n")
        else()
          string(APPEND text "Types:\n")
        endif()
      else()
        string(APPEND text "${line}\n")
      endif()
    endforeach()
    file(WRITE ${dir}/sources.list.d/${name} "${text}")
  endforeach()
endfunction()

function(tesserix_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "freeglut for Windows: ${what} failed:\n${output}")
  endif()
endfunction()

function(tesserix_windows_freeglut)
  tesserix_freeglut_version(version)
  set(root ${CMAKE_BINARY_DIR}/freeglut)
  set(prefix ${root}/install)
  set(stamp ${root}/built-${version})
  if(EXISTS ${stamp})
    return()
  endif()
  message(STATUS "Building freeglut ${version} for Windows from Debian's source package")
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})

  # Debian's versions may carry an epoch (1:2.3-4), which its file names leave out.
  string(REGEX REPLACE "^[0-9]+:" "" fileVersion ${version})
  set(downloads ${TESSERIX_CACHE}/freeglut-${fileVersion})
  set(dscName freeglut_${fileVersion}.dsc)
  if(NOT EXISTS ${downloads}/${dscName})
    set(apt ${root}/apt)
    tesserix_source_lists(${apt}/etc)
    file(MAKE_DIRECTORY ${apt}/state/lists/partial ${apt}/cache/archives/partial ${root}/download)
    set(options
      -o Dir::Etc::SourceList=${apt}/etc/sources.list
      -o Dir::Etc::SourceParts=${apt}/etc/sources.list.d
      -o Dir::State=${apt}/state -o Dir::Cache=${apt}/cache)
    tesserix_run("apt-get update" apt-get ${options} update)
    # apt checks each file against the signed index it just read.
    execute_process(COMMAND apt-get ${options} source --download-only freeglut=${version}
      WORKING_DIRECTORY ${root}/download RESULT_VARIABLE failed
      OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed OR NOT EXISTS ${root}/download/${dscName})
      message(FATAL_ERROR "freeglut for Windows: apt-get source freeglut=${version}:\n${output}")
    endif()
    file(REMOVE_RECURSE ${apt})
    # Into the cache whole or not at all, so that a build tree configured at the same time
    # never finds half of it; should another have put it there first, that one serves.
    get_filename_component(cache ${downloads} DIRECTORY)
    file(MAKE_DIRECTORY ${cache})
    file(RENAME ${root}/download ${downloads} RESULT moved)
  endif()
  set(dsc ${downloads}/${dscName})
  if(NOT EXISTS ${dsc})
    set(dsc ${root}/download/${dscName})
  endif()

  tesserix_run("dpkg-source -x" dpkg-source --no-copy -x ${dsc} ${root}/source)
  # Built as this build's own code is, so that no path of the build tree lands in the .exe.
  tesserix_run("configuring freeglut" ${CMAKE_COMMAND} -S ${root}/source -B ${root}/build
    -G ${CMAKE_GENERATOR}
    --toolchain ${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${prefix}
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=${root}=freeglut"
    -DFREEGLUT_BUILD_DEMOS=OFF
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF
    -DFREEGLUT_BUILD_STATIC_LIBS=ON)
  tesserix_run("building freeglut" ${CMAKE_COMMAND} --build ${root}/build --parallel)
  tesserix_run("installing freeglut" ${CMAKE_COMMAND} --install ${root}/build)
  file(TOUCH ${stamp})
endfunction()

tesserix_windows_freeglut()
find_package(FreeGLUT REQUIRED CONFIG PATHS ${CMAKE_BINARY_DIR}/freeglut/install
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
