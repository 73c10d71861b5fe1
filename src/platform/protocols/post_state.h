// Lets a platform driver that holds the processor for long take part in the POST key handling.
#pragma once

#include "platform/uefi/base.h"

struct POST_STATE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Polls the keys once. Both outputs are always written; EFI_NOT_READY when both are zero.
  EFI_STATUS(EFIAPI* PollPostKeyState)(bool* enter_setup, uint32_t* boot_flow);
  // Stops the periodic key poll.
  void(EFIAPI* ClosePostKeyTimer)();
  // Freezes the security state of every drive until the next reset.
  void(EFIAPI* FreezeHddSecurity)();
};
