# tesserix_game(<Game> [UNIT_TESTS <source>...] [WINDOW_TESTS <source>...])
#
# Declares one game from its folder, which every game lays out the same way:
#   <game>_logic         the logic as a library: one source per concern, and state.cpp; it
#                        links the platform's core alone, which knows no window system
#   <Game>               the program: the logic, drawing (draw.cpp) and the entry (main.cpp),
#                        with the platform's start-up and desktop parts
#   <game>_tests         one unit-test source per concern (tests/<concern>_test.cpp), label unit
#   <game>_alloc_tests   steady frames allocate nothing (tests/frame_alloc_test.cpp), label unit;
#                        a program of its own, as its counting operator new replaces the global one
#   <game>_window_tests  the program in a real window (tests/window_test.cpp), label integration
#   <game>_bench         the benchmarks (bench/step_bench.cpp), with TESSERIX_BENCHMARKS
# where <game> is <Game> in lower case; a Windows build has no window tests, and its program
# carries the game's icon and version (tesserix_windows_program). UNIT_TESTS and WINDOW_TESTS
# name further test sources of the game, relative to its folder. Every test is named
# "<Game>.<Suite>.<Case>", as the games share suite names such as Ball and GameWindow. The
# window tests find the program through the compile definition <GAME>_PROGRAM, its path. A
# table's cases are named "<Case>/<name>", never with their printed value. The program's window
# carries the game's icon, packaging/icons/<id>.svg, rendered when building, where <id>,
# ${TESSERIX_APP_ID_PREFIX}.<Game>, also names its desktop entry.
include(${CMAKE_CURRENT_LIST_DIR}/WindowIcon.cmake)

# One id names a game's desktop entry, icon and metainfo, so that menus and software centres
# tie the three together.
set(TESSERIX_APP_ID_PREFIX io.github.tesserix)

function(tesserix_game game)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "UNIT_TESTS;WINDOW_TESTS")
  string(TOLOWER ${game} prefix)
  string(TOUPPER ${game} upper)
  set(concerns objects zone level step paddle scene)

  list(TRANSFORM concerns APPEND .cpp OUTPUT_VARIABLE logic)
  add_library(${prefix}_logic STATIC ${logic} state.cpp)
  target_include_directories(${prefix}_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${prefix}_logic PUBLIC tesserix_platform)

  add_executable(${game} main.cpp draw.cpp)
  target_link_libraries(${game} PRIVATE
    ${prefix}_logic tesserix_start tesserix_desktop GLUT::GLUT OpenGL::GL OpenGL::GLU)
  set(id ${TESSERIX_APP_ID_PREFIX}.${game})
  tesserix_window_icon(${game} ${PROJECT_SOURCE_DIR}/packaging/icons/${id}.svg)
  if(WIN32)
    string(REGEX REPLACE "^Tesserix" "Tesserix " title ${game})
    tesserix_windows_program(${game} ${PROJECT_SOURCE_DIR}/packaging/icons/${id}.svg ${title})
  endif()

  if(TESSERIX_TESTS)
    list(TRANSFORM concerns REPLACE "(.+)" "tests/\\1_test.cpp" OUTPUT_VARIABLE unitTests)
    add_executable(${prefix}_tests ${unitTests} ${arg_UNIT_TESTS})
    target_link_libraries(${prefix}_tests PRIVATE ${prefix}_logic tesserix_testing GTest::gtest_main)
    gtest_discover_tests(${prefix}_tests TEST_PREFIX "${game}." NO_PRETTY_VALUES
      PROPERTIES LABELS unit)

    add_executable(${prefix}_alloc_tests tests/frame_alloc_test.cpp)
    target_link_libraries(${prefix}_alloc_tests PRIVATE
      ${prefix}_logic tesserix_alloc_counter GTest::gtest_main)
    gtest_discover_tests(${prefix}_alloc_tests TEST_PREFIX "${game}." NO_PRETTY_VALUES
      PROPERTIES LABELS unit)

    # The window tests drive a real X server, so they are the Linux build's.
    if(NOT WIN32)
      add_executable(${prefix}_window_tests tests/window_test.cpp ${arg_WINDOW_TESTS})
      target_link_libraries(${prefix}_window_tests PRIVATE tesserix_window_harness GTest::gtest_main)
      target_compile_definitions(${prefix}_window_tests PRIVATE
        ${upper}_PROGRAM="$<TARGET_FILE:${game}>")
      add_dependencies(${prefix}_window_tests ${game})
      gtest_discover_tests(${prefix}_window_tests TEST_PREFIX "${game}." NO_PRETTY_VALUES
        PROPERTIES LABELS integration TIMEOUT 300)
    endif()
  endif()

  if(TESSERIX_BENCHMARKS)
    add_executable(${prefix}_bench bench/step_bench.cpp)
    target_link_libraries(${prefix}_bench PRIVATE ${prefix}_logic benchmark::benchmark_main)
  endif()
endfunction()
