# What an update needs: the key that images are checked against, the driver that an image carries,
# and the file that says which release a volume is.

key_creation_flag(HALOX_SIGNING_KEY ${HALOX_DEVELOPMENT_KEY} create_key)
execute_process(
  COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/make_signing_key.py ${create_key}
    ${HALOX_SIGNING_KEY}
  OUTPUT_VARIABLE public_key OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HALOX_SIGNING_KEY})
configure_file(${CMAKE_CURRENT_LIST_DIR}/update_key.h.in
  ${GENERATED_DIR}/board/flash/update_key.h @ONLY)

add_efi_image(flash_driver TYPE driver ENTRY board::FlashDriverEntry SIGNED
  SOURCES ../programs/flash_driver/flash_driver.cpp LIBRARIES fw_board)
# A freeform file, so that the firmware never starts the copy that is in the flash.
add_firmware_file(97AF1D95-203C-42DE-8D6B-D13EB7E5A55A NAME FlashDriver IMAGE flash_driver)

file(GENERATE OUTPUT ${GENERATED_DIR}/release.txt CONTENT "${HALOX_VERSION} ${HALOX_RELEASE_DATE}")
add_firmware_file(C41F7B62-9A0D-4E35-8B17-D2E6053A94C8 RAW ${GENERATED_DIR}/release.txt)

# For tools/make_update.py.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/signing_key.path CONTENT "${HALOX_SIGNING_KEY}")
