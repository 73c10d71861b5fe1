#include "setup_core/boot/load_options.h"

#include "platform/uefi/device_path.h"
#include "support/bytes.h"

std::vector<BOOT_OPTION> gBootOptions;
std::vector<BOOT_OPTION> gDriverOptions;
uint16_t gBootOrderDisabledMarker = 0xFFFF;
uint16_t gDriverOrderDisabledMarker = 0xFFFF;
BOOT_OPTION* gBootOverrideOption;

bool BOOT_OPTION::is_legacy() const {
  constexpr uint8_t kTypeMask = 0x7F;
  return device_path.size() >= sizeof(EFI_DEVICE_PATH_PROTOCOL) &&
         (device_path[0] & kTypeMask) == BBS_DEVICE_PATH && device_path[1] == BBS_BBS_DP;
}

BOOT_OPTION* GetBootOverrideOption() {
  for (BOOT_OPTION& option : gBootOptions) {
    if (&option == gBootOverrideOption) return &option;
  }
  return gBootOverrideOption = nullptr;
}

BOOT_OPTION* FindLoadOption(std::span<BOOT_OPTION> options, uint16_t number) {
  for (BOOT_OPTION& option : options) {
    if (option.number == number) return &option;
  }
  return nullptr;
}

BOOT_OPTION* FindBootOption(uint16_t number) { return FindLoadOption(gBootOptions, number); }

BOOT_OPTION* FindDriverOption(uint16_t number) { return FindLoadOption(gDriverOptions, number); }

std::vector<uint16_t> DecodeOrder(ConstByteSpan bytes) {
  std::vector<uint16_t> order(bytes.size() / sizeof(uint16_t));
  CopyInto({reinterpret_cast<uint8_t*>(order.data()), order.size() * sizeof(uint16_t)}, bytes);
  return order;
}

Bytes EncodeOrder(std::span<const uint16_t> order) { return CopyBytes(ElementBytes(order)); }
