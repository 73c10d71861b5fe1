# One static library for each layer. The fw_ prefix marks code that runs inside the firmware: the
# simulator gives those libraries fresh globals at every power-on.

file(WRITE ${CMAKE_BINARY_DIR}/empty.cpp.in "")
configure_file(${CMAKE_BINARY_DIR}/empty.cpp.in ${CMAKE_BINARY_DIR}/empty.cpp COPYONLY)

# add_layer(<name> FOLDERS <folder>... [EXCLUDE <regex>] [USES <target>...])
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "EXCLUDE" "FOLDERS;USES")
  list(TRANSFORM layer_FOLDERS APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${layer_FOLDERS})
  if(layer_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${layer_EXCLUDE})
  endif()
  add_library(fw_${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
  foreach(used ${layer_USES})
    target_link_libraries(fw_${name} PUBLIC $<TARGET_NAME_IF_EXISTS:${used}>)
  endforeach()
endfunction()

add_layer(support FOLDERS src/support)
# The firmware's own heap and runtime lie in src/platform/freestanding/, which cmake/firmware.cmake
# links into each image; src/platform/hosted/ stands in for what of them the host's heap lacks.
if(HALOX_TARGET STREQUAL firmware)
  set(platform_apart "/(freestanding|hosted)/")
else()
  set(platform_apart /freestanding/)
endif()
add_layer(platform FOLDERS src/platform EXCLUDE ${platform_apart} USES fw_support)
add_layer(resources FOLDERS src/resources EXCLUDE /pages/ USES fw_platform)
add_layer(setup_core FOLDERS src/setup_core USES fw_resources)
add_layer(text_ui FOLDERS src/text_ui USES fw_setup_core)
add_layer(post_boot FOLDERS src/post_boot USES fw_text_ui)
add_layer(toolkit FOLDERS src/toolkit USES fw_resources third_party::skia third_party::uthash)
add_layer(update_client FOLDERS src/update_client USES fw_resources third_party::zlib)
add_layer(front_end FOLDERS src/front_end src/resources/pages
          USES fw_post_boot fw_toolkit fw_update_client third_party::lzma)

# Folders named programs/ hold EFI images of their own.
add_layer(board FOLDERS board EXCLUDE /programs/ USES fw_platform third_party::mbedtls)
