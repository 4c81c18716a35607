# Shared settings for every target of the project.

# The headers almost every file of the project reads.
set(TORVANE_COMMON_PCH <nlohmann/json.hpp> <string> <vector> <memory> <functional> <coroutine>
  <optional> <map> <unordered_map> <chrono> <filesystem>)

add_library(torvane_options INTERFACE)
target_include_directories(torvane_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(torvane_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(torvane_options INTERFACE
  TORVANE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
  TORVANE_FONT_FILE="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(CMAKE_UNITY_BUILD)
  # Included into a unity file, a source's own classes no longer count as its main file's, and
  # GCC warns of each one that holds a type of the file's anonymous namespace.
  target_compile_options(torvane_options INTERFACE -Wno-subobject-linkage)
endif()
# lld links the big sanitizer executables in about a third of GNU ld's time, which is most of an
# incremental rebuild (scripts/install-deps installs it).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TORVANE_HAVE_LLD)
if(TORVANE_HAVE_LLD)
  target_link_options(torvane_options INTERFACE -fuse-ld=lld)
endif()
if(TORVANE_SANITIZE)
  # GCC 12 reports false maybe-uninitialized warnings inside libstdc++ under AddressSanitizer.
  target_compile_options(torvane_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -Wno-maybe-uninitialized)
  # A position-independent test executable has two million relative relocations (the sanitizers'
  # globals and source locations) to apply at each start, and every test case starts one.
  target_link_options(torvane_options INTERFACE -fsanitize=address,undefined -no-pie)
endif()
if(TORVANE_FUZZ)
  # Every library carries libFuzzer's coverage hooks, so a target is guided through the readers it
  # calls, not only through its own file; only the fuzz programs link libFuzzer itself. Clang 14
  # cannot emit the function-type check for coroutines, so that one check stays off.
  target_compile_options(torvane_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(torvane_options INTERFACE -fsanitize=address,undefined)
endif()

# Test code runs once per case: compiled without optimisation it builds in well under two thirds of
# the time, while the libraries under test keep the tree's optimisation. Its unity batches are
# twice the libraries' (a batch instantiates the templates its files share once); a change to a
# library recompiles no test file.
set(TORVANE_TEST_COMPILE_OPTIONS -O0)
set(TORVANE_TEST_UNITY_BATCH_SIZE 16)

# One precompiled header for every library and one for every test executable, compiled once and
# reused (a target whose flags differ from its donor's would silently go without).
add_library(torvane_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Empty.cpp)
target_link_libraries(torvane_pch PRIVATE torvane_options nlohmann_json::nlohmann_json)
target_precompile_headers(torvane_pch PRIVATE ${TORVANE_COMMON_PCH})
add_library(torvane_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Empty.cpp)
target_link_libraries(torvane_test_pch PRIVATE torvane_options nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_compile_definitions(torvane_test_pch PRIVATE TORVANE_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/app/fixtures")
target_compile_options(torvane_test_pch PRIVATE ${TORVANE_TEST_COMPILE_OPTIONS})
target_precompile_headers(torvane_test_pch PRIVATE ${TORVANE_COMMON_PCH} <gtest/gtest.h> <gmock/gmock.h>)

# torvane_sources(OUT dir...)
# Every source file below the directories, into the variable OUT.
function(torvane_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# torvane_library(NAME DIRS dir... DEPS target...)
# One static library per layer, made of every source file below its directories.
function(torvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  torvane_sources(sources ${ARG_DIRS})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A layer that has no code of its own yet still carries its dependencies.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE torvane_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC torvane_options ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM torvane_pch)
endfunction()

# torvane_test(NAME DIRS dir... DEPS target...)
# One test executable per layer, its cases registered with CTest one by one.
function(torvane_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  torvane_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()  # nothing to test in this part yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE torvane_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Every test executable has the same definitions and options as the donor of the shared header.
  target_compile_definitions(${name} PRIVATE TORVANE_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/app/fixtures")
  target_compile_options(${name} PRIVATE ${TORVANE_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TORVANE_TEST_UNITY_BATCH_SIZE})
  target_precompile_headers(${name} REUSE_FROM torvane_test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
