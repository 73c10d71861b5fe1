# The pictures that the decoder tests read.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/image_samples/opaque.png
  COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_samples.py ${CMAKE_BINARY_DIR}/image_samples
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_samples.py)
target_sources(toolkit_tests PRIVATE ${CMAKE_BINARY_DIR}/image_samples/opaque.png)
