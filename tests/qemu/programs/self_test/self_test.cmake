add_efi_image(self_test TYPE application ENTRY SelfTestEntry FIRMWARE_ONLY
  SOURCES self_test.cpp LIBRARIES fw_toolkit)
