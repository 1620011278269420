# With clang (the sanitizer, ThreadSanitizer and fuzz builds) the standard headers most sources
# include are compiled once a target instead of once a source, which takes about a quarter off
# compiling a source: every library and program of engine/, src/, host/ and bench/ that is built
# with the project's settings and has enough sources to repay the header's own compile gets one.
# Each target precompiles its own, as a precompiled header loads only with the flags it was made
# with (-fPIC, -pthread and the like differ between targets). GCC builds, the warnings build
# among them, compile each source on its own, so a missing #include still fails there. The test
# programs have theirs (ToviraTesting.cmake); fuzz/ and the clang-tidy folder do without.
option(TOVIRA_STD_PCH "Precompile the common standard headers in clang builds" ON)

set(_tovira_std_headers <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdlib> <functional>
  <limits> <map> <memory> <optional> <span> <string> <string_view> <unordered_map> <utility>
  <vector>)
# Below this many sources the header's compile costs more than it saves.
set(_tovira_std_pch_min_sources 6)

function(_tovira_give_std_pch)
  _tovira_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$|^EXECUTABLE$"
       AND folder MATCHES "^(engine|src|host|bench)(/|$)" AND "tovira_defaults" IN_LIST links
       AND NOT own AND NOT reused AND count GREATER_EQUAL _tovira_std_pch_min_sources)
      target_precompile_headers(${target} PRIVATE ${_tovira_std_headers})
    endif()
  endforeach()
endfunction()

if(TOVIRA_STD_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tovira_give_std_pch)
endif()
