#include "front_end/system_info/platform_kind.h"

#include "platform/hardware.h"
#include "platform/protocol.h"

PlatformKind ReadPlatformKind(bool* top_bit) {
  auto* registers = LocateProtocol<BOARD_REGISTER_PROTOCOL>();
  const uint8_t value = registers ? registers->Read8(kPlatformKindRegister) : 0;
  if (top_bit) *top_bit = value >> 7;
  return static_cast<PlatformKind>(value & 0x0F);
}

bool IsFamily17hModel8() {
  constexpr uint32_t kFamilyAndModelBits = 0x00FF0FF0;
  constexpr uint32_t kSignature = 0x00800F80;
  return (ReadCpuid(kExtendedSignatureLeaf).eax & kFamilyAndModelBits) == kSignature;
}
