# The graphical setup's pictures: one package, and some firmware files of their own.

set(renderer ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/render.py)
set(folder ${GENERATED_DIR}/artwork/setup)
set(file_names ${PROJECT_SOURCE_DIR}/src/platform/picture_files.h)
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file_names} ${CMAKE_CURRENT_LIST_DIR}/frame.py)

execute_process(COMMAND ${renderer} --list OUTPUT_VARIABLE guids COMMAND_ERROR_IS_FATAL ANY)
set(outputs ${folder}/package.bin)
foreach(guid ${guids})
  list(APPEND outputs ${folder}/${guid}.png)
  add_firmware_file(${guid} RAW ${folder}/${guid}.png)
endforeach()
add_firmware_file(CC5840D2-D8EA-459E-BAF4-349AC710EBBE RAW ${folder}/package.bin)

add_custom_command(OUTPUT ${outputs} COMMAND ${renderer} ${folder}
  DEPENDS ${sources} ${file_names} ${CMAKE_CURRENT_LIST_DIR}/../post/brand.svg
  COMMENT "Rendering the setup's pictures" VERBATIM)
