find_package(GTest REQUIRED)
include(GoogleTest)

# The optimisation of the test programs' own sources, after the build type's (e.g. -O0 in CI's
# sanitizer build: the sanitizers check unoptimised code at least as closely, and the test
# sources then compile several times faster, while the code under test keeps its optimisation).
set(TOVIRA_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag of the test sources, e.g. -O0")
add_library(tovira_test_defaults INTERFACE)
target_link_libraries(tovira_test_defaults INTERFACE tovira_defaults)
if(TOVIRA_TEST_OPTIMIZATION)
  target_compile_options(tovira_test_defaults INTERFACE ${TOVIRA_TEST_OPTIMIZATION})
endif()

# With clang, GoogleTest's headers are compiled once for every test program: they cost more
# to parse than most test files themselves (CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns this
# off). Not with GCC: through its precompiled headers, warnings inside the standard library
# lose their system-header exemption and break the build.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/tovira_test_pch.cpp CONTENT "")
  add_library(tovira_test_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/tovira_test_pch.cpp)
  target_link_libraries(tovira_test_pch PRIVATE GTest::gmock GTest::gtest tovira_test_defaults)
  target_precompile_headers(tovira_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endif()

# CI compiles each test program as one unity source: the headers and the templates its files
# share are compiled once instead of once a file. Developers' builds keep a file a source, so
# each test file still has to compile on its own there.
option(TOVIRA_UNITY_TESTS "Compile each test program as one unity source" OFF)

# tovira_add_test(NAME [TIMEOUT SECONDS] [COST SECONDS] SOURCES... LIBS...): one GoogleTest
# executable whose cases ctest runs one by one, with the repository's assets as the resource
# root. TIMEOUT is for programs with cases slower than ctest's default (sanitized builds on two
# cores). COST, about what a case takes there, starts the slow programs and their cases first
# where ctest has no times of earlier runs, so that they do not hold up the end of a run.
function(tovira_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/engine/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tovira_test_defaults)
  if(TARGET tovira_test_pch)
    target_precompile_headers(${name} REUSE_FROM tovira_test_pch)
  endif()
  if(TOVIRA_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  # What a test writes goes under the build folder (support/test_output.h), never the sources.
  target_compile_definitions(${name} PRIVATE TOVIRA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                             TOVIRA_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}/${name}-output")
  set(properties)
  foreach(property TIMEOUT COST)
    if(ARG_${property})
      list(APPEND properties ${property} ${ARG_${property}})
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOVIRA_ASSETS=${PROJECT_SOURCE_DIR}/assets" ${properties})
endfunction()
