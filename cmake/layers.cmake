# One static library per layer, built from every source file in its folders.
#
# A layer's public include path is a folder of its own in the build tree holding one link
# per source folder of the layer, so `#include "core/flow/time.h"` resolves for core and for
# whatever links core, and a header of a layer the target does not link cannot be found.
#
#   st_layer(<name> <folder>... [EXCLUDE <file>...])
function(st_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE")
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${include_root})
  set(sources "")
  foreach(dir IN LISTS layer_UNPARSED_ARGUMENTS)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${include_root}/${dir} SYMBOLIC)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  foreach(excluded IN LISTS layer_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
  st_precompile(${name} ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)
endfunction()

# A precompiled header for a target's own files, under clang (ST_PRECOMPILED_HEADERS, on by
# default). g++ 12 reports libstdc++'s own -Warray-bounds false positives (GCC bug 105762)
# in many files once the standard headers come precompiled, so its builds parse them as usual.
function(st_precompile target header)
  if(NOT ST_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${header})
  # Without its build time inside, the precompiled header can be cached (ccache).
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()
