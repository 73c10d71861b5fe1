#pragma once

#include "platform/special_controls.h"
#include "platform/uefi/base.h"

// What the special controls of one variable do. The setup data holds these in gSetupVarStoreTable.
struct SPECIAL_CONTROL_RECORD {
  EFI_GUID guid;            // Of the special variable; also names the firmware file to boot.
  char16_t file_paths[40];  // Separated by '|'.
  uint8_t flags;
  uint8_t reserved[3];
  SpecialControlType type;
};
static_assert(sizeof(SPECIAL_CONTROL_RECORD) == 104);
