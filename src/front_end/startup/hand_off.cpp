#include "front_end/startup/hand_off.h"

#include <optional>
#include <vector>

#include "platform/protocols/image_flash.h"
#include "platform/uefi/hob.h"
#include "platform/variable.h"

namespace {

// The capsule that an operating system wraps an update in, unless the variable names another.
constexpr EFI_GUID kDefaultWrapperGuid = "AD133C7A-814B-5743-BDBE-A3B44DC01C53"_guid;
constexpr char16_t kWrapperGuidName[] = u"FwUpdCapGuid";
constexpr EFI_GUID kWrapperGuidVendor = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;

const uint8_t* FindHobList() {
  for (size_t i = 0; i < gST->NumberOfTableEntries; ++i) {
    const EFI_CONFIGURATION_TABLE& table = gST->ConfigurationTable[i];
    if (table.VendorGuid == kHobListGuid) return static_cast<const uint8_t*>(table.VendorTable);
  }
  return nullptr;
}

template <typename Hob>
std::vector<const Hob*> FindHobs(uint16_t type) {
  std::vector<const Hob*> found;
  for (const uint8_t* next = FindHobList(); next;) {
    const auto* header = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(next);
    if (header->HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || header->HobLength == 0) break;
    if (header->HobType == type && header->HobLength >= sizeof(Hob)) {
      found.push_back(reinterpret_cast<const Hob*>(next));
    }
    next += header->HobLength;
  }
  return found;
}

std::optional<EFI_CAPSULE_HEADER> HeaderOf(ConstByteSpan capsule) {
  EFI_CAPSULE_HEADER header;
  if (CopyInto(WritableBytesOf(header), capsule) < sizeof(header)) return std::nullopt;
  return header;
}

ByteSpan Unwrap(ByteSpan capsule, const EFI_GUID& wrapper) {
  const std::optional<EFI_CAPSULE_HEADER> header = HeaderOf(capsule);
  if (!header || header->CapsuleGuid != wrapper) return capsule;
  return header->HeaderSize <= capsule.size() ? capsule.subspan(header->HeaderSize) : ByteSpan();
}

}  // namespace

uint32_t GetHandOffBootMode() {
  const auto tables = FindHobs<EFI_HOB_HANDOFF_INFO_TABLE>(EFI_HOB_TYPE_HANDOFF);
  return tables.empty() ? BOOT_WITH_FULL_CONFIGURATION : tables.front()->BootMode;
}

bool BootsIntoUpdater() {
  const uint32_t mode = GetHandOffBootMode();
  return mode == BOOT_ON_FLASH_UPDATE || mode == BOOT_IN_RECOVERY_MODE;
}

std::span<uint8_t> FindFlashUpdateCapsule() {
  const EFI_GUID wrapper =
      ReadNvramAs<EFI_GUID>(kWrapperGuidName, kWrapperGuidVendor).value_or(kDefaultWrapperGuid);
  for (const auto* hob : FindHobs<EFI_HOB_UEFI_CAPSULE>(EFI_HOB_TYPE_UEFI_CAPSULE)) {
    const ByteSpan image =
        Unwrap({reinterpret_cast<uint8_t*>(hob->BaseAddress), hob->Length}, wrapper);
    const std::optional<EFI_CAPSULE_HEADER> header = HeaderOf(image);
    if (header && header->CapsuleGuid == kFirmwareCapsuleGuid &&
        header->CapsuleImageSize <= image.size()) {
      return image.first(header->CapsuleImageSize);
    }
  }
  return {};
}
