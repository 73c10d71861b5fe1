// The addressing of a PPPoE session. The update client only negotiates the session; it publishes
// this so that the platform's network stack can send its IP packets through it.
#pragma once

#include "platform/uefi/base.h"
#include "support/ethernet.h"

struct TavoPppoeData {
  static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  bool Active;
  MacAddress ClientAddress;
  MacAddress ServerAddress;
  uint8_t Reserved;
  EtherType Type;  // Little-endian, as is Protocol.
  uint8_t VersionAndType;
  PppoeCode Code;
  uint16_t SessionId;  // In network order.
  PppProtocol Protocol;
};
static_assert(sizeof(TavoPppoeData) == 22 && offsetof(TavoPppoeData, SessionId) == 18);
