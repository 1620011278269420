# Compiler settings every target of the project shares.
add_library(tovira_defaults INTERFACE)
target_compile_options(tovira_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(TOVIRA_WERROR)
  target_compile_options(tovira_defaults INTERFACE -Werror)
endif()
if(TOVIRA_SANITIZE)
  list(JOIN TOVIRA_SANITIZE "," _tovira_sanitizers)
  target_compile_options(tovira_defaults INTERFACE
    -fsanitize=${_tovira_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(tovira_defaults INTERFACE -fsanitize=${_tovira_sanitizers})
endif()
# Fuzz builds: every target's code instrumented for libFuzzer's coverage feedback.
if(TOVIRA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TOVIRA_BUILD_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  target_compile_options(tovira_defaults INTERFACE -fsanitize=fuzzer-no-link)
endif()

# tovira_engine_module(NAME SOURCES... DEPS...): one engine module as its own
# static library eng_NAME that links PUBLIC only to the modules below it. Its public headers
# (engine/include/eng/NAME) are its own include folder and listed among its sources; the
# engine's private headers (engine/src) are shared by its modules.
function(tovira_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(public_folder ${PROJECT_SOURCE_DIR}/engine/include/eng/${name})
  file(GLOB public_headers CONFIGURE_DEPENDS ${public_folder}/*.h)
  add_library(eng_${name} STATIC ${ARG_SOURCES} ${public_headers})
  tovira_own_include_folder(eng_${name} eng/${name} ${public_folder})
  target_include_directories(eng_${name} PRIVATE ${PROJECT_SOURCE_DIR}/engine/src)
  target_link_libraries(eng_${name} PUBLIC ${ARG_DEPS} PRIVATE tovira_defaults ${ARG_PRIVATE_DEPS})
  set_target_properties(eng_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(eng::${name} ALIAS eng_${name})
endfunction()

# lld when the toolchain can use it: it links the many test programs several times faster
# than the default linker.
option(TOVIRA_USE_LLD "Link with lld when it is installed" ON)
if(TOVIRA_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TOVIRA_HAVE_LLD)
  if(TOVIRA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

include(ToviraStdPch)
