// The platform's start-up check: it may stop POST with a question ("Press F1 to run setup").
#pragma once

#include "platform/uefi/base.h"

struct StartupQueryProtocol {
  static constexpr EFI_GUID kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  // A result of Ask that stands for an answer of 1.
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  uint8_t reserved0;
  uint8_t first_request;  // 1 when there is something to ask.
  uint8_t second_request;
  uint8_t reserved1[5];
  EFI_STATUS(EFIAPI* Ask)(uint8_t* enter_setup);
  void* reserved2[2];
  EFI_STATUS(EFIAPI* Prepare)();
};
static_assert(offsetof(StartupQueryProtocol, Ask) == 8);
static_assert(offsetof(StartupQueryProtocol, Prepare) == 32);

struct StartupCheckProtocol {
  static constexpr EFI_GUID kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // Anything but success keeps the question from being asked.
  EFI_STATUS(EFIAPI* Check)(StartupQueryProtocol* query);
};
