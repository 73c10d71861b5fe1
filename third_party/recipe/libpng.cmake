configure_file(${LIBPNG}/scripts/pnglibconf.h.prebuilt libpng/pnglibconf.h COPYONLY)
add_archive(png ${LIBPNG} png*.c EXCLUDE "pngtest")
target_include_directories(png PUBLIC ${LIBPNG} ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(png PUBLIC zlib)
install(FILES ${LIBPNG}/png.h ${LIBPNG}/pngconf.h ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h
  DESTINATION include/png)
