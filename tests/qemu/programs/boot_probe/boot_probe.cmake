add_efi_image(boot_probe TYPE application ENTRY BootProbeEntry FIRMWARE_ONLY SOURCES boot_probe.cpp)
