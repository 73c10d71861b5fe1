# The setup's three font files, cut from WenQuanYi Micro Hei down to the characters in use.

set(full_font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(font_characters ${GENERATED_DIR}/fonts/characters.txt)

# The list is rewritten only when it changes, so that an edited text rarely costs new fonts.
file(GLOB_RECURSE texts CONFIGURE_DEPENDS src/resources/*.strings board/*.strings board/*.forms)
add_custom_command(OUTPUT ${font_characters}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/list_characters.py ${font_characters} ${texts}
  DEPENDS ${texts} tools/list_characters.py
  VERBATIM)

# Face 0 of the collection is proportional, face 1 has a fixed pitch.
function(add_font guid name face)
  set(output ${GENERATED_DIR}/fonts/${name}.ttf)
  add_custom_command(OUTPUT ${output}
    COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/cut_font.py ${full_font} ${face}
            ${font_characters} ${output} ${ARGN}
    DEPENDS ${font_characters} tools/cut_font.py
    VERBATIM)
  add_firmware_file(${guid} NAME ${name}.ttf RAW ${output})
endfunction()

add_font(10131007-9EDD-469F-A07A-6D875C1FF85F Sans 0)
add_font(5C617E2E-B148-41C2-A6BA-886BC6A09420 SansUnhinted 0 --no-hinting)
add_font(F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1 Mono 1)

# The text console's glyphs for the same characters, from GNU Unifont; see console_font.h.
set(console_font ${GENERATED_DIR}/fonts/console.hii)
add_custom_command(OUTPUT ${console_font}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_console_font.py ${console_font}
          /usr/share/unifont/unifont.hex ${font_characters}
  DEPENDS ${font_characters} tools/make_console_font.py
  VERBATIM)
add_firmware_file(8C5B27D4-61E9-4A3F-9B70-D2E84F16A0C5 NAME ConsoleFont RAW ${console_font})
