add_efi_image(frame_probe TYPE driver ENTRY FrameProbeEntry FIRMWARE_ONLY SOURCES frame_probe.cpp)
add_efi_image(pool_probe TYPE driver ENTRY PoolProbeEntry FIRMWARE_ONLY SOURCES pool_probe.cpp)
add_efi_image(long_forms TYPE driver ENTRY LongFormsEntry FIRMWARE_ONLY
  SOURCES long_forms.cpp LIBRARIES fw_board)
if(TARGET long_forms.elf)
  target_forms(long_forms.elf ${CMAKE_CURRENT_LIST_DIR}/long.forms)
endif()
