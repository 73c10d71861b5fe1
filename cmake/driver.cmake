# The driver and its firmware file; board/boot/driver_loader.cpp knows the file's name.

add_efi_image(driver TYPE driver ENTRY DriverEntry LIBRARIES fw_front_end SIGNED
  HII ${DRIVER_STRING_PACKAGES})

# A simulated image has no resources, so its strings lie beside it.
if(HALOX_TARGET STREQUAL simulator)
  set(loose_strings RAW ${DRIVER_STRING_PACKAGES})
endif()
# The board loads the driver itself, so its file is a plain one: the firmware reads every driver file
# of a new volume for its dependencies, and keeps a copy of the whole file until the operating system
# takes over.
add_firmware_file(6E2D8A47-1B93-4C5F-A0D6-38F4C7B9E512 NAME SetupDriver IMAGE driver
  SUBTYPE FE612B72-203C-47B1-8560-A66D946EB371 FREEFORM "${BOARD_SETUP_DATA}" ${loose_strings})
