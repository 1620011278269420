# tovira_own_include_folder(TARGET [SPELLING FOLDER]): TARGET's public include folder holds only
# TARGET's own headers. The folder sits in the target's build folder and holds one link, named
# the way the headers are included ("ui" for `#include "ui/zo_button.h"`, "eng/scene" for
# `#include "eng/scene/node.h"`), to the target's source folder. Exporting a shared parent
# (src/, engine/include) instead would hand every dependent the headers of all libraries, and
# an include of a library one does not link would still compile. Without SPELLING and FOLDER
# the link is the current source folder under its own name (src/ui -> "ui").
function(tovira_own_include_folder target)
  if(ARGC EQUAL 3)
    set(spelling ${ARGV1})
    set(folder ${ARGV2})
  else()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME spelling)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  cmake_path(GET spelling PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${folder} ${root}/${spelling} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The layer check (scripts/check-layers) reads the targets, their sources and include folders
# from CMake's file API; the links each target declares directly are not in it (its
# dependencies are the whole closure), so the end of the configure step writes them here:
# declared-links.json, {"target": {"type": ..., "links": [...], "public": [...]}}, aliases
# resolved.
function(_tovira_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _tovira_collect_targets(${child} child_targets)
    list(APPEND targets ${child_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_tovira_target_names items out)
  set(names "")
  foreach(item IN LISTS items)
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      list(APPEND names "\"${item}\"")
    endif()
  endforeach()
  list(JOIN names ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

function(_tovira_write_declared_links)
  _tovira_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(entries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    _tovira_target_names("${links}" links_json)
    _tovira_target_names("${public}" public_json)
    list(APPEND entries
      "  \"${target}\": {\"type\": \"${type}\", \"links\": ${links_json}, \"public\": ${public_json}}")
  endforeach()
  list(JOIN entries ",\n" body)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/declared-links.json CONTENT "{\n${body}\n}\n")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tovira_write_declared_links)
