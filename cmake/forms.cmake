# Compiling forms; docs/forms.md describes the language and what is generated.

# target_forms(<target> <name>.forms [NAMESPACE <namespace>] [EXTERNAL_SETUP_DATA])
# The target's sources can then include "forms/<name>.h"; the namespace is <name>_forms by default.
# The setup-data blob is also left in generated/forms/<name>.bin.
function(target_forms target source)
  cmake_parse_arguments(PARSE_ARGV 2 forms "EXTERNAL_SETUP_DATA" "NAMESPACE" "")
  cmake_path(ABSOLUTE_PATH source)
  cmake_path(GET source STEM name)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/forms/${name})
  if(NOT forms_NAMESPACE)
    set(forms_NAMESPACE ${name}_forms)
  endif()
  if(forms_EXTERNAL_SETUP_DATA)
    set(options --external-setup-data)
  endif()
  file(GLOB_RECURSE compiler ${PROJECT_SOURCE_DIR}/tools/hii/*.py)

  add_custom_command(
    OUTPUT ${output}.h ${output}.cpp ${output}.bin
    COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/compile_forms.py ${source} -o ${output}
            -I ${PROJECT_SOURCE_DIR}/src -I ${PROJECT_SOURCE_DIR}
            --namespace ${forms_NAMESPACE} ${options}
    DEPENDS ${source} ${compiler} ${PROJECT_SOURCE_DIR}/tools/compile_forms.py
    DEPFILE ${output}.d
    COMMENT "Compiling ${name}.forms"
    VERBATIM)
  target_sources(${target} PRIVATE ${output}.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()

target_forms(fw_board board/sample/sample.forms NAMESPACE board::sample_forms EXTERNAL_SETUP_DATA)
target_forms(fw_board board/stand_ins/sick_driver.forms NAMESPACE board::sick_forms
             EXTERNAL_SETUP_DATA)
target_forms(fw_board board/setup/forms/board.forms NAMESPACE board::forms EXTERNAL_SETUP_DATA)
target_forms(fw_board board/post_exerciser/post_exerciser.forms NAMESPACE board::exerciser_forms
             EXTERNAL_SETUP_DATA)

# The blob goes into the driver's firmware file, not into the board's image.
set(BOARD_SETUP_DATA ${GENERATED_DIR}/forms/board.bin)
add_custom_target(board_forms DEPENDS ${BOARD_SETUP_DATA})
add_dependencies(fw_board board_forms)
