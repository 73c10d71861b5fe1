#include "post_boot/legacy/bbs_table.h"

#include "platform/protocol.h"

EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios() { return LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>(); }

std::optional<BbsTable> GetBbsTable() {
  auto* bios = LocateLegacyBios();
  uint16_t channel_count = 0;
  uint16_t entry_count = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* entries = nullptr;
  if (!bios ||
      EFI_ERROR(bios->GetBbsInfo(bios, &channel_count, &channels, &entry_count, &entries)) ||
      !entries) {
    return std::nullopt;
  }
  return BbsTable{{entries, entry_count}, {channels, channels ? channel_count : 0u}};
}

EFI_STATUS LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL* bbs_path) {
  auto* bios = LocateLegacyBios();
  return bios ? bios->LegacyBoot(bios, bbs_path, 0, nullptr) : EFI_NOT_FOUND;
}
