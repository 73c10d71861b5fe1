// The Legacy BIOS and its table of boot devices.
#pragma once

#include <optional>
#include <span>

#include "platform/protocols/legacy_bios.h"
#include "platform/uefi/device_path.h"

// The node under which the platform offers Block I/O for a drive of an option ROM.
struct [[gnu::packed]] LEGACY_DRIVE_DEVICE_PATH {
  static constexpr uint8_t kType = BBS_DEVICE_PATH;
  static constexpr uint8_t kSubType = 9;

  EFI_DEVICE_PATH_PROTOCOL header;
  uint8_t bus;
  uint8_t device;
  uint8_t function;
  uint64_t drive_number;
};

struct BbsTable {
  std::span<BBS_TABLE> entries;
  std::span<const HDD_INFO> channels;

  // Indices come from variables, so they may lie outside the table; both then give null.
  BBS_TABLE* Find(size_t index) const { return index < entries.size() ? &entries[index] : nullptr; }
  EFI_HANDLE HandleOf(size_t index) const { return Find(index) ? Find(index)->handle : nullptr; }
};

// Null when the platform has none.
EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios();

// Nothing without a Legacy BIOS.
std::optional<BbsTable> GetBbsTable();

// Boots by the table's priorities. EFI_NOT_FOUND without a Legacy BIOS.
EFI_STATUS LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL* bbs_path);
