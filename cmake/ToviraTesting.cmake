find_package(GTest REQUIRED)
include(GoogleTest)

# tovira_add_test(NAME SOURCES... LIBS...): one GoogleTest executable whose
# cases ctest runs one by one, with the repository's assets as the resource root.
function(tovira_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/engine/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tovira_defaults)
  target_compile_definitions(${name} PRIVATE TOVIRA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOVIRA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
