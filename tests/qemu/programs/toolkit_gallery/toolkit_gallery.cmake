add_efi_image(toolkit_gallery TYPE application ENTRY ToolkitGalleryEntry FIRMWARE_ONLY
  SOURCES toolkit_gallery.cpp ../../../toolkit/fake_host.cpp
          ../../../../src/front_end/startup/pointer_device.cpp
  LIBRARIES fw_toolkit)
