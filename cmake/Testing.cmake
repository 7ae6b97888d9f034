# Helpers for test, benchmark and fuzz targets.
#   vespra_add_test(NAME n SOURCES a.cpp ... LIBS lib ...)
#   vespra_add_benchmark(NAME n SOURCES ... LIBS ...)
#   vespra_add_fuzzer(NAME n SOURCES ... LIBS ...)   (only with VESPRA_FUZZ)
include_guard(GLOBAL)

# Parsing GoogleTest and the standard library, and compiling the same inline code
# again in every file, are most of a test's compile. A quick test build precompiles
# those headers once, in the first test, for every later test to reuse, and compiles
# each test's files in batches; it runs each test program in a few parts rather than
# each test alone (vespra_add_test).
function(vespra_quick_test_build target)
  if(NOT VESPRA_QUICK_TEST_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  # Qt makes its users' code position-independent (-fPIC): every test's code is built
  # so, with or without Qt, for the one header to fit them all.
  target_compile_options(${target} PRIVATE -fPIC)
  get_property(first GLOBAL PROPERTY VESPRA_FIRST_TEST)
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
    return()
  endif()
  set_property(GLOBAL PROPERTY VESPRA_FIRST_TEST ${target})
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <algorithm> <array> <chrono> <cstdint> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <string> <string_view> <vector>)
endfunction()

# SHARDS: how many parts a quick test build runs the test program in, each part a
# process of its own that runs every SHARDS-th test; other builds run each test alone.
function(vespra_add_test)
  cmake_parse_arguments(T "" "NAME;SHARDS" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  vespra_quick_test_build(${T_NAME})
  # Every test runs headless; a test that wants a pipe folder makes its own.
  if(NOT VESPRA_QUICK_TEST_BUILD)
    gtest_discover_tests(${T_NAME}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
    return()
  endif()
  # Starting a sanitized program with Qt costs more than most tests: a quick build
  # starts each program once per part.
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${T_NAME}/${shard} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME}/${shard} PROPERTIES TIMEOUT 600 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

function(vespra_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()

function(vespra_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
endfunction()
