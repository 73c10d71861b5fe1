add_efi_image(form_probe TYPE application ENTRY FormProbeEntry FIRMWARE_ONLY SIGNED
  SOURCES form_probe.cpp ../../../setup_core/fake_host.cpp LIBRARIES fw_setup_core)
