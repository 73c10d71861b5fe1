# How every instruction that ends up in a firmware image is generated. Timer interrupts use the
# current stack, so there is no red zone; there is no thread-local storage, so no stack protector.
set(FIRMWARE_CODE_OPTIONS
  -fPIE -mno-red-zone -fno-stack-protector -fcf-protection=none -U_FORTIFY_SOURCE
  -fno-math-errno -fno-omit-frame-pointer -ffunction-sections -fdata-sections
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions> $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>
  $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
