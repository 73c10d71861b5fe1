# The third-party libraries as imported targets. build.py fetches and builds them at configure
# time, once for each user and recipe; see README.md in this folder.

set(THIRD_PARTY_FLAVOUR release CACHE STRING "release, or sanitized for fuzzing")

file(GLOB_RECURSE third_party_recipe ${CMAKE_CURRENT_LIST_DIR}/recipe/*)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${third_party_recipe} ${CMAKE_CURRENT_LIST_DIR}/sources.json)
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/build.py --flavour ${THIRD_PARTY_FLAVOUR}
  OUTPUT_VARIABLE THIRD_PARTY_DIR OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

function(import_third_party name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;NEEDS" ${ARGN})
  list(TRANSFORM ARG_INCLUDE PREPEND ${THIRD_PARTY_DIR}/include/)
  list(TRANSFORM ARG_NEEDS PREPEND third_party::)
  add_library(third_party::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(third_party::${name} PROPERTIES
    IMPORTED_LOCATION ${THIRD_PARTY_DIR}/lib/libfw_${name}.a
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${ARG_NEEDS}"
    # The libraries are built in part, so code that nothing calls may name missing functions.
    INTERFACE_LINK_OPTIONS LINKER:--gc-sections)
endfunction()

import_third_party(zlib INCLUDE zlib)
import_third_party(png INCLUDE png NEEDS zlib)
import_third_party(lzma INCLUDE lzma)
import_third_party(mbedtls INCLUDE mbedtls)
import_third_party(freetype)
import_third_party(musl)
import_third_party(skia NEEDS freetype png
  INCLUDE skia/codec skia/config skia/core skia/effects skia/pathops skia/ports skia/utils)

# uthash is one header, from Debian's uthash-dev.
add_library(third_party::uthash INTERFACE IMPORTED GLOBAL)

set_source_files_properties(${PROJECT_SOURCE_DIR}/src/resources/builtin_font.cpp PROPERTIES
  COMPILE_DEFINITIONS DROID_SANS_PATH="${THIRD_PARTY_DIR}/share/DroidSans.ttf")
