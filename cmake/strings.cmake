# The driver's own strings. Whatever links fw_resources can include "resources/strings/<topic>.h".
# The target driver_strings also makes DRIVER_STRING_PACKAGES, the driver's HII package list.

set(DRIVER_STRING_PACKAGES ${CMAKE_BINARY_DIR}/generated/resources/strings.hii)

function(add_driver_strings)
  set(folder ${PROJECT_SOURCE_DIR}/src/resources/strings)
  set(generated ${CMAKE_BINARY_DIR}/generated)
  file(GLOB topics CONFIGURE_DEPENDS ${folder}/*.strings)
  file(GLOB translations CONFIGURE_DEPENDS ${folder}/translations/*.strings)
  list(TRANSFORM topics REPLACE "^.*/(.*)\\.strings$" "${generated}/resources/strings/\\1.h"
       OUTPUT_VARIABLE headers)
  set(compiler compile_strings.py hii/source.py hii/packages.py hii/string_table.py)
  list(TRANSFORM compiler PREPEND ${PROJECT_SOURCE_DIR}/tools/)

  add_custom_command(
    OUTPUT ${DRIVER_STRING_PACKAGES} ${headers}
    COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/compile_strings.py ${folder}
            --headers ${generated}/resources/strings --package-list ${DRIVER_STRING_PACKAGES}
    DEPENDS ${topics} ${translations} ${compiler}
    COMMENT "Compiling the driver's strings"
    VERBATIM)
  add_custom_target(driver_strings DEPENDS ${DRIVER_STRING_PACKAGES})

  add_dependencies(fw_resources driver_strings)
  set_property(TARGET fw_resources APPEND PROPERTY INCLUDE_DIRECTORIES ${generated})
  set_property(TARGET fw_resources APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${generated})
endfunction()

add_driver_strings()
