add_efi_image(returning_loader TYPE application ENTRY ReturningLoaderEntry FIRMWARE_ONLY
  SOURCES returning_loader.cpp)
