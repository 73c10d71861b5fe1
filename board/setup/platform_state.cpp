#include "board/setup/platform_state.h"

#include <algorithm>

#include "board/setup/default_variables.h"
#include "forms/board.h"
#include "platform/firmware_identity.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "platform/variable.h"
#include "platform/variables/defaults.h"
#include "support/byte_reader.h"
#include "support/text.h"

namespace board {
namespace {

struct DefaultOrder {
  const CompiledStore& order;
  const char16_t* name;
  EFI_GUID guid;
  uint16_t entry_mask = 0xFFFF;
};

// The high byte of a legacy entry only says whether the device is disabled.
constexpr uint16_t kLegacyDeviceMask = 0x00FF;

constexpr DefaultOrder kDefaultOrders[] = {
    {forms::kBootOrderStore, kDefaultBootOrderName, kDefaultBootOrderGuid},
    {forms::kDriverOrderStore, kDefaultDriverOrderName, kDefaultDriverOrderGuid},
    {forms::kLegacyDevOrderStore, kDefaultLegacyOrderName, kDefaultLegacyOrderGuid,
     kLegacyDeviceMask},
};

std::vector<uint16_t> SortedEntries(ConstByteSpan order, uint16_t mask) {
  std::vector<uint16_t> entries(order.size() / sizeof(uint16_t));
  ByteReader in(order);
  for (uint16_t& entry : entries) entry = in.Le16() & mask;
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool HoldSameEntries(ConstByteSpan a, ConstByteSpan b, uint16_t mask) {
  return SortedEntries(a, mask) == SortedEntries(b, mask);
}

// The default order is the one in which the present options were first seen.
void RememberDefaultOrders() {
  for (const DefaultOrder& entry : kDefaultOrders) {
    const auto order = ReadNvram(entry.order.name, entry.order.guid);
    const auto remembered = ReadNvram(entry.name, entry.guid);
    if (!order || (remembered && HoldSameEntries(*remembered, *order, entry.entry_mask))) continue;
    WriteNvram(entry.name, entry.guid, kStoredBootVariable, *order);
  }
}

KeyStoreState KeyStorePresence(const char16_t* name, const EFI_GUID& guid) {
  return ReadNvram(name, guid) ? KeyStoreState::kPresent : KeyStoreState::kAbsent;
}

// The driver tells the keys apart only after defaults were loaded or changes discarded.
void PublishKeyStores() {
  if (ReadNvram(forms::kKeyStoresStore.name, forms::kKeyStoresStore.guid)) return;
  const SECURE_VAR_PRESENT present = {
      .dbx = KeyStorePresence(u"dbx", kImageSecurityDatabaseGuid),
      .dbt = KeyStorePresence(u"dbt", kImageSecurityDatabaseGuid),
      .dbr = KeyStorePresence(u"dbr", kImageSecurityDatabaseGuid),
      .db = KeyStorePresence(u"db", kImageSecurityDatabaseGuid),
      .kek = KeyStorePresence(u"KEK", kGlobalVariableGuid),
      .pk = KeyStorePresence(u"PK", kGlobalVariableGuid),
  };
  WriteStore(forms::kKeyStoresStore, BytesOf(present));
}

void CountHealthDrivers() {
  const auto count = static_cast<uint16_t>(LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>().size());
  WriteStore(forms::kDriverHealthCountStore, BytesOf(count));
}

// The minor revision counts in tenths: 2.70 is version 2.7, and 2.31 is 2.3.1.
std::u16string UefiVersion() {
  const uint32_t major = gST->Hdr.Revision >> 16;
  const uint32_t minor = gST->Hdr.Revision & 0xFFFF;
  return Format(minor % 10 == 0 ? u"%d.%d" : u"%d.%d.%d", major, minor / 10, minor % 10);
}

}  // namespace

void PublishPlatformState(FormSetDriver& pages) {
  RememberDefaultOrders();
  PublishKeyStores();
  CountHealthDrivers();
  const FirmwareRelease release = RunningRelease();
  pages.SetText(forms::main_set::kBiosVersionString, AsciiToWideString(release.version));
  pages.SetText(forms::main_set::kBuildDateString, AsciiToWideString(release.date));
  pages.SetText(forms::main_set::kUefiVersionString, UefiVersion());
}

}  // namespace board
