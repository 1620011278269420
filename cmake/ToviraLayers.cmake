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
