# EFI images, and the firmware volume that carries them on the flash medium, <build>/flash.img.
# Every *.cmake file below board/ is included here and may call the two functions.

# add_efi_image(<name> TYPE application|driver ENTRY <function> [SOURCES <file>...]
#               [LIBRARIES <target>...] [HII <package list>] [FIRMWARE_ONLY] [SIGNED])
#
# ENTRY is `EFI_STATUS EFIAPI f(EFI_HANDLE, EFI_SYSTEM_TABLE*)`; SOURCES are relative to the calling
# file. The target <name>_image makes <build>/<name>.efi. For the simulator that file holds only
# "SIMULATED-IMAGE:<name>", and the code is the library fw_<name>_program. A SIGNED image carries
# the signature of HALOX_FIRMWARE_KEY, which the machine's Secure Boot trusts.
function(add_efi_image name)
  cmake_parse_arguments(PARSE_ARGV 1 image "FIRMWARE_ONLY;SIGNED" "TYPE;ENTRY;HII"
                        "SOURCES;LIBRARIES")
  list(TRANSFORM image_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(output ${CMAKE_BINARY_DIR}/${name}.efi)
  string(REGEX MATCH "^((.*)::)?(.*)$" parts ${image_ENTRY})
  set(entry_declaration "EFI_STATUS EFIAPI ${CMAKE_MATCH_3}(EFI_HANDLE, EFI_SYSTEM_TABLE*);")
  if(CMAKE_MATCH_2)
    set(entry_declaration "namespace ${CMAKE_MATCH_2} { ${entry_declaration} }")
  endif()

  if(HALOX_TARGET STREQUAL firmware)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/image_start.cpp.in ${name}_start.cpp @ONLY)
    add_executable(${name}.elf ${CMAKE_CURRENT_BINARY_DIR}/${name}_start.cpp ${image_SOURCES})
    target_link_libraries(${name}.elf PRIVATE ${image_LIBRARIES} image_runtime)
    set_target_properties(${name}.elf PROPERTIES LINK_DEPENDS ${IMAGE_LAYOUT}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    set(unsigned ${output})
    set(signing "")
    if(image_SIGNED)
      set(unsigned ${CMAKE_CURRENT_BINARY_DIR}/${name}.unsigned.efi)
      set(signing COMMAND sbsign --key ${HALOX_FIRMWARE_KEY} --cert ${FIRMWARE_CERTIFICATE}
                  --output ${output} ${unsigned})
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/make_efi_image.py $<TARGET_FILE:${name}.elf>
              ${unsigned} --type=${image_TYPE} $<$<BOOL:${image_HII}>:--hii=${image_HII}>
      ${signing}
      DEPENDS ${name}.elf ${image_HII} ${PROJECT_SOURCE_DIR}/tools/make_efi_image.py ${image_tools}
              $<$<BOOL:${image_SIGNED}>:${FIRMWARE_CERTIFICATE}>
      COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(${name}_image ALL DEPENDS ${output})
  elseif(NOT image_FIRMWARE_ONLY)
    file(GENERATE OUTPUT ${output} CONTENT "SIMULATED-IMAGE:${name}")
    add_custom_target(${name}_image)
    add_library(fw_${name}_program STATIC ${image_SOURCES} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_link_libraries(fw_${name}_program PUBLIC ${image_LIBRARIES} fw_platform)
    target_link_libraries(linked_images INTERFACE fw_${name}_program)
    set_property(GLOBAL APPEND_STRING PROPERTY LINKED_DECLARATIONS "${entry_declaration}\n")
    set_property(GLOBAL APPEND_STRING PROPERTY LINKED_ROWS
      "    {\"${name}\", [] { return ${image_ENTRY}(gImageHandle, gST); }},\n")
  endif()
endfunction()

# add_firmware_file(<GUID> [TYPE freeform|driver|application] [NAME <text>] [IMAGE <image name>]
#                   [RAW <file>] [SUBTYPE <GUID> FREEFORM <file>])
#
# One file of the volume, with a section for each part given. Generated files are built first.
function(add_firmware_file guid)
  cmake_parse_arguments(PARSE_ARGV 1 file "" "TYPE;NAME;IMAGE;RAW;SUBTYPE;FREEFORM" "")
  if(NOT file_TYPE)
    set(file_TYPE freeform)
  endif()
  set(pe32 "")
  if(file_IMAGE)
    set(pe32 ${CMAKE_BINARY_DIR}/${file_IMAGE}.efi)
  endif()
  string(CONFIGURE [[{"guid": "@guid@", "type": "@file_TYPE@", "name": "@file_NAME@",
 "pe32": "@pe32@", "raw": "@file_RAW@",
 "subtype": "@file_SUBTYPE@", "freeform": "@file_FREEFORM@"}]] entry @ONLY)
  set_property(GLOBAL APPEND PROPERTY VOLUME_ENTRIES "${entry}")
  set_property(GLOBAL APPEND PROPERTY VOLUME_INPUTS ${pe32} ${file_RAW} ${file_FREEFORM})
endfunction()

# The target "flash": volume.fv, and flash.img that starts with it.
function(add_flash_medium)
  get_property(entries GLOBAL PROPERTY VOLUME_ENTRIES)
  get_property(inputs GLOBAL PROPERTY VOLUME_INPUTS)
  list(JOIN entries ",\n" entries)
  file(GENERATE OUTPUT volume.json CONTENT "[${entries}]\n")
  add_custom_command(OUTPUT flash.img volume.fv
    COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/pack_volume.py volume.json
            --volume volume.fv --flash flash.img
    DEPENDS ${inputs} ${CMAKE_BINARY_DIR}/volume.json tools/pack_volume.py ${image_tools}
    VERBATIM)
  add_custom_target(flash ALL DEPENDS flash.img)
endfunction()

file(GLOB image_tools ${PROJECT_SOURCE_DIR}/tools/image/*.py)

# Sets <output> to --create when the setting names the development key <development>, which the
# build makes when it is missing; any other key must exist already.
function(key_creation_flag setting development output)
  set(${output} "" PARENT_SCOPE)
  if("${${setting}}" STREQUAL "${development}")
    set(${output} --create PARENT_SCOPE)
  elseif(NOT EXISTS ${${setting}})
    file(RELATIVE_PATH default ${PROJECT_SOURCE_DIR} ${development})
    message(FATAL_ERROR "${setting} names ${${setting}}, and there is no such file. Give the path "
      "of an existing key, or leave the setting out to use ${default}.")
  endif()
endfunction()

# The certificate of the firmware key, beside the key, and <build>/firmware.der that the QEMU
# launcher puts in a new machine's list of trusted signers.
if(HALOX_TARGET STREQUAL firmware)
  key_creation_flag(HALOX_FIRMWARE_KEY ${HALOX_DEVELOPMENT_FIRMWARE_KEY} create_firmware_key)
  string(REGEX REPLACE "\\.pem$" "" firmware_key_stem ${HALOX_FIRMWARE_KEY})
  set(FIRMWARE_CERTIFICATE ${firmware_key_stem}.crt)
  execute_process(
    COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/make_firmware_certificate.py
      ${create_firmware_key} ${HALOX_FIRMWARE_KEY} ${FIRMWARE_CERTIFICATE}
      ${CMAKE_BINARY_DIR}/firmware.der
    COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HALOX_FIRMWARE_KEY})
endif()

# For the simulator: every image's code, "linked_images.h" that lists it, and the flash medium.
add_library(linked_images INTERFACE)
add_dependencies(linked_images flash)

file(GLOB_RECURSE image_lists CONFIGURE_DEPENDS board/*.cmake tests/qemu/programs/*.cmake
                  tests/bench/programs/*.cmake)
# The driver's file goes last, as it takes what the others generate.
foreach(image_list ${image_lists} cmake/driver.cmake)
  include(${image_list})
endforeach()
add_flash_medium()

if(HALOX_TARGET STREQUAL simulator)
  get_property(linked_declarations GLOBAL PROPERTY LINKED_DECLARATIONS)
  get_property(linked_rows GLOBAL PROPERTY LINKED_ROWS)
  configure_file(cmake/linked_images.h.in ${GENERATED_DIR}/linked_images.h @ONLY)
endif()
