# The settings every target shares (warnings, the sanitizers of DV_SANITIZE, the static
# self-contained images of the Windows build), GoogleTest, and dv_test, with which every
# module adds its test programs. Libraries and programs are plain add_library and
# add_executable (outside/CMakeLists.txt adds dv_outside_library for the outside libraries).

# Every warning is an error in the native and the Windows builds: a warning left standing
# hides the next one. The optimised benchmark build (native-release) reports warnings without
# stopping: GCC 12 at -O3 warns of overlaps and overflows inside the standard library's own
# string code (-Wrestrict, -Wstringop-overflow) that no source here causes.
option(DV_WARNINGS_AS_ERRORS "Turn every compiler warning into an error" ON)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(DV_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(DV_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # One self-contained image per program and library: no MinGW run-time DLLs to ship.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Exported stdcall functions are found under their plain names too (GetProcAddress).
  set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -Wl,--add-stdcall-alias")
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
endif()

# GoogleTest: Debian's package natively, the same sources compiled for the Windows runners.
if(BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(lib gtest gtest_main gmock)
      if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()

# dv_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest program; each of its tests becomes a ctest test (run through Wine in the
# Windows build). Tests run with the source tree in DV_SOURCE_DIR and a scratch folder of
# their own in DV_TEST_TMPDIR.
function(dv_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/${name})
  file(MAKE_DIRECTORY ${scratch})
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES
      LABELS "${labels}"
      ENVIRONMENT "DV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION "DV_TEST_TMPDIR=set:${scratch}")
endfunction()

# dv_served_test(name SOURCES ... LIBS ...): a test that serves what a wizard generated with
# the dvcgi program, through the end-to-end fixture of cgi/front/tests (label e2e). Nothing
# when dvcgi or dvadmin is not built.
function(dv_served_test name)
  if(NOT TARGET dvcgi OR NOT TARGET dvadmin)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  dv_test(${name}
    SOURCES ${T_SOURCES}
      ${PROJECT_SOURCE_DIR}/cgi/front/tests/e2e_fixture.cc
      ${PROJECT_SOURCE_DIR}/cgi/front/tests/process_runner.cc
    LIBS ${T_LIBS} dv_platform dv_sqlite3 dvkernel dv_api
    LABELS e2e)
  if(TARGET ${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cgi/front/tests)
    add_dependencies(${name} dvcgi dvadmin)
  endif()
endfunction()
