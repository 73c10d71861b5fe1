#include "board/flash/update_boot.h"

#include "board/switches.h"
#include "platform/file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hob.h"
#include "platform/variable.h"
#include "platform/variables/boot_flow.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace board {
namespace {

constexpr uint64_t kLargestCapsule = 32 << 20;

std::optional<Bytes> ReadFromAnyVolume(const std::u16string& name) {
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (auto data = ScopedFile::OpenVolume(volume).Open(name.c_str()).ReadAll(kLargestCapsule)) {
      return data;
    }
  }
  return std::nullopt;
}

// The firmware's own list has no room to grow, so a copy takes its place. Neither that nor the
// capsule is ever freed.
void ReplaceHobList(uint32_t boot_mode, const std::optional<Bytes>& capsule) {
  const auto* first = static_cast<const uint8_t*>(FindConfigurationTable(kHobListGuid));
  if (!first) return;
  const auto header_at = [](const uint8_t* hob) {
    return *reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(hob);
  };
  const uint8_t* last = first;
  while (header_at(last).HobType != EFI_HOB_TYPE_END_OF_HOB_LIST) last += header_at(last).HobLength;

  ByteWriter list;
  list.Append({first, last});
  if (const void* copy = capsule ? AllocateCopyPool(*capsule) : nullptr) {
    list.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                    reinterpret_cast<EFI_PHYSICAL_ADDRESS>(copy),
                                    capsule->size()});
  }
  list.Write(header_at(last));
  if (auto* table = static_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(AllocateCopyPool(list.bytes()))) {
    table->BootMode = boot_mode;
    gBS->InstallConfigurationTable(&kHobListGuid, table);
  }
}

}  // namespace

void FakeUpdateBoot() {
  if (TakeSwitch(kRecoverySwitch)) {
    ReplaceHobList(BOOT_IN_RECOVERY_MODE, std::nullopt);
  } else if (const std::optional<std::string> name = TakeSwitch(kFlashUpdateSwitch)) {
    ReplaceHobList(BOOT_ON_FLASH_UPDATE, ReadFromAnyVolume(AsciiToWideString(*name)));
  } else {
    return;
  }
  WriteNvram(kBootFlowName, kBootFlowGuid, kVolatileBootVariable,
             BytesOf(BootFlow::kPlatformSetup));
}

}  // namespace board
