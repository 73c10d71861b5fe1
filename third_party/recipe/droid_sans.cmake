# The package carries the font as WOFF; FreeType is built to read plain TrueType.
add_custom_command(OUTPUT DroidSans.ttf
  COMMAND /usr/bin/python3 -m fontTools.subset ${DROID_SANS}/files/droid-sans-latin-400.woff
    --unicodes=* --notdef-outline --legacy-kern --name-IDs=* --output-file=DroidSans.ttf
  VERBATIM)
add_custom_target(droid_sans ALL DEPENDS DroidSans.ttf)
install(FILES ${CMAKE_BINARY_DIR}/DroidSans.ttf DESTINATION share)
