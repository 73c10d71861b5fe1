# Compiler and linker settings for code that runs inside UEFI firmware.

include(third_party/recipe/code_generation.cmake)
add_compile_options(${FIRMWARE_CODE_OPTIONS} -O2 -g1 -fno-strict-aliasing
  -fno-delete-null-pointer-checks -fno-asynchronous-unwind-tables)
# With optimisation, g++ 12 gives these warnings for sound uses of std::string and std::optional.
add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
  -Wno-maybe-uninitialized)

set(IMAGE_LAYOUT ${PROJECT_SOURCE_DIR}/src/platform/freestanding/image.ld)
add_link_options(-fuse-ld=lld -nostdlib -static-pie -T${IMAGE_LAYOUT}
  LINKER:--gc-sections,--build-id=none,-z,norelro)

# The out-of-line halves of std::map, std::list and std::unordered_map are the only code taken from
# the compiler's C++ library. make_efi_image.py checks that they keep out of the red zone.
set(container_helpers tree.o list.o hashtable_c++0x.o hash_bytes.o)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a
  OUTPUT_VARIABLE standard_library OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/tree.o)
  execute_process(COMMAND ${CMAKE_AR} x ${standard_library} ${container_helpers}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()
list(TRANSFORM container_helpers PREPEND ${CMAKE_BINARY_DIR}/)

file(GLOB runtime_sources CONFIGURE_DEPENDS src/platform/freestanding/*.cpp)
add_library(image_runtime OBJECT ${runtime_sources})
target_link_libraries(image_runtime INTERFACE ${container_helpers} fw_platform third_party::musl gcc)
