# LZMA1 in its ".lzma" and raw forms, with the x86 branch filter. The encoder is for tests.
set(lzma ${XZ}/src/liblzma)
add_archive(lzma ${lzma}
  common/common.c common/alone_*.c common/filter_common.c common/filter_*coder.c
  common/filter_buffer_*.c check/crc32_fast.c check/crc32_table.c lz/*.c
  lzma/lzma_*.c lzma/fastpos_table.c rangecoder/price_table.c simple/simple_*.c simple/x86.c)
target_include_directories(lzma PRIVATE ${XZ}/src/common ${lzma}/api ${lzma}/common ${lzma}/check
  ${lzma}/lz ${lzma}/lzma ${lzma}/rangecoder ${lzma}/simple ${lzma}/delta)
target_compile_definitions(lzma PRIVATE
  HAVE_STDBOOL_H HAVE__BOOL HAVE_STDINT_H HAVE_INTTYPES_H HAVE_STRING_H HAVE_LIMITS_H
  SIZEOF_SIZE_T=8 HAVE_CHECK_CRC32 HAVE_DECODERS HAVE_DECODER_LZMA1 HAVE_DECODER_X86
  HAVE_ENCODERS HAVE_ENCODER_LZMA1 HAVE_ENCODER_X86 HAVE_MF_HC3 HAVE_MF_HC4 HAVE_MF_BT4)
install(DIRECTORY ${lzma}/api/ DESTINATION include/lzma FILES_MATCHING PATTERN *.h)
