add_efi_image(control_scene TYPE application ENTRY ControlSceneEntry FIRMWARE_ONLY
  SOURCES control_scene.cpp ../../../toolkit/fake_host.cpp
          ../../../../src/front_end/startup/pointer_device.cpp
  LIBRARIES fw_toolkit)
