# libpng's own configuration, less the ancillary chunks that the toolkit never reads: a file can
# announce any of them at 1 GiB, and libpng would allocate and fill that much before it found the
# chunk cut short. It then passes them over unread. Its limits are set to what the toolkit takes:
# no side over 4096 pixels, and no other chunk held in memory over 1 MiB.
file(READ ${LIBPNG}/scripts/pnglibconf.h.prebuilt configuration)
string(REGEX REPLACE "#define PNG_READ_(TEXT|iTXt|tEXt|zTXt|pCAL|sCAL|sPLT|eXIf)_SUPPORTED\n" ""
  configuration "${configuration}")
foreach(limit "USER_WIDTH_MAX 4096" "USER_HEIGHT_MAX 4096" "USER_CHUNK_MALLOC_MAX 1048576")
  string(REGEX MATCH "^[A-Z_]+" name ${limit})
  string(REGEX REPLACE "#define PNG_${name} [0-9]+" "#define PNG_${limit}" configuration
    "${configuration}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h "${configuration}")

add_archive(png ${LIBPNG} png*.c EXCLUDE "pngtest")
target_include_directories(png PUBLIC ${LIBPNG} ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(png PUBLIC zlib)
install(FILES ${LIBPNG}/png.h ${LIBPNG}/pngconf.h ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h
  DESTINATION include/png)
