# The pictures that the decoder tests read, and that the fuzzer starts from.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/image_samples/opaque.png
  COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_samples.py ${CMAKE_BINARY_DIR}/image_samples
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_samples.py)
add_custom_target(image_samples DEPENDS ${CMAKE_BINARY_DIR}/image_samples/opaque.png)
add_dependencies(toolkit_tests image_samples)
