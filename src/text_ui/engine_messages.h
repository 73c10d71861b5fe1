// The fixed questions and warnings that both the text and the graphical dialogs show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/uefi/hii.h"

struct ENGINE_MESSAGE {
  uint16_t title_id = 0;  // 0 for no title, kNoString for a blank one.
  uint16_t text_id = 0;
  EFI_HII_HANDLE hii_handle = nullptr;  // Null for the driver's own strings.

  // The handle to look the two strings up with.
  EFI_HII_HANDLE strings() const;
};

// The rows of gEngineMessages.
enum EngineMessageIndex : size_t {
  kMessageLoadPreviousValues,
  kMessageLoadFailSafeDefaults,
  kMessageLoadOptimizedDefaults,
  kMessageSaveValues,
  kMessageSaveAndExit,
  kMessageExitWithoutSaving,
  kMessageSaveAndReset,
  kMessageResetWithoutSaving,
  kMessageGeneralHelp,
  kMessageSaveUserDefaults,
  kMessageRestoreUserDefaults,
  kMessageInvalidPassword,
  kMessageClearOldPassword,
  kMessageClearOld,
  kMessageShellBlockedBySecureBoot,
  kMessageInvalidInputRange,
  kMessageBootOptionReserved,
  kMessageBootOptionNameReserved,
  kMessageBootOptionIncomplete,
  kMessageDriverOptionIncomplete,
  kMessageShellFileNotFound,
  kEngineMessageCount,
};

extern const std::array<ENGINE_MESSAGE, kEngineMessageCount> gEngineMessages;
