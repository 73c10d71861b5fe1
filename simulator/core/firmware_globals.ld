/* Sets the variables and constructors of the fw_* libraries apart; see firmware_globals.h. */
SECTIONS {
  .firmware_data : ALIGN(32) {
    firmware_data_begin = .;
    *libfw_*.a:*(.data .data.* .bss .bss.* COMMON)
    . = ALIGN(8);
    firmware_data_end = .;
  }
  .firmware_constructors : ALIGN(8) {
    firmware_constructors_begin = .;
    KEEP(*libfw_*.a:*(.init_array))
    firmware_constructors_end = .;
  }
} INSERT AFTER .data;
