# The board as QEMU starts it. The simulator calls BoardEntry itself.
add_efi_image(board TYPE application ENTRY board::StockFirmwareEntry FIRMWARE_ONLY SIGNED
  SOURCES stock_firmware/entry.cpp stock_firmware/crash_reporter.cpp
          stock_firmware/own_variables.cpp
  LIBRARIES fw_board)

add_efi_image(disk_program TYPE application ENTRY board::DiskProgramEntry
  SOURCES disk_program/disk_program.cpp LIBRARIES fw_board)
