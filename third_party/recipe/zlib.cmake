add_archive(zlib ${ZLIB} *.c EXCLUDE "^gz")
target_include_directories(zlib PUBLIC ${ZLIB})
install(FILES ${ZLIB}/zlib.h ${ZLIB}/zconf.h DESTINATION include/zlib)
