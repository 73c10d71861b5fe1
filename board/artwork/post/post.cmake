# The pictures that POST draws with its own BMP decoder.

function(add_post_picture guid name)
  set(output ${GENERATED_DIR}/artwork/${name}.bmp)
  set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  add_custom_command(OUTPUT ${output}
    COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/render_bmp.py ${folder}/${name}.svg ${output}
    DEPENDS ${folder}/${name}.svg ${folder}/brand.svg ${PROJECT_SOURCE_DIR}/tools/render_bmp.py
    VERBATIM)
  add_firmware_file(${guid} RAW ${output})
endfunction()

add_post_picture(7BB28B99-61BB-11D5-9A5D-0090273FC14D logo)
add_post_picture(88EAB212-C64F-4DE0-B83C-0DBE614EEACC large_screen_hint)
add_post_picture(63819805-67BB-46EF-AA8D-1524A19A01E4 text_screen_logo)
