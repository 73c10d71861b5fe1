#include "post_boot/security/hdd_drives.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/media.h"
#include "post_boot/options/option_names.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "support/ata_identify.h"
#include "support/text.h"

namespace {

constexpr size_t kMaxNameLength = 60;

std::vector<HDD_SECURITY_ENTRY> gHddSecurityEntries;

// The same table in the form in which the storage driver reads it.
uint16_t gHddDeviceCount = 0;
const HDD_SECURITY_ENTRY* gHddDeviceTable = nullptr;

std::u16string GetHddModelName(const HDD_SECURITY_PROTOCOL& drive) {
  if (!drive.identify) return {};
  std::u16string model;
  for (const uint16_t word : std::span(drive.identify + ata::kModelWord, ata::kModelWordCount)) {
    model += static_cast<char16_t>(word >> 8);
    model += static_cast<char16_t>(word & 0xFF);
  }
  return WithoutTrailingBlanks(model.c_str());
}

// What goes before the model in the drive's name; nothing when its port cannot be told.
std::optional<std::u16string> NamePrefix(EFI_HANDLE handle, HddBusMode mode, size_t position) {
  if (mode == HddBusMode::kNamedByModel) return u"";
  if (mode != HddBusMode::kAhci) return Format(u"%s%d:", GetOwnText(StringId::kHdd), position);

  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
  uint32_t port = 0;
  uint32_t multiplier_port = 0;
  if (!info || EFI_ERROR(info->WhichIde(info, &port, &multiplier_port))) return std::nullopt;
  return Format(u"P%d:", port);
}

std::optional<HDD_SECURITY_ENTRY> DescribeDrive(EFI_HANDLE handle, size_t position) {
  auto* drive = HandleProtocol<HDD_SECURITY_PROTOCOL>(handle);
  drive->drive_count = &gHddDeviceCount;
  drive->drive_table = &gHddDeviceTable;

  const auto prefix = NamePrefix(handle, drive->bus_mode, position);
  uint16_t status = 0;
  if (!prefix || !FindNode<PCI_DEVICE_PATH>(DevicePathOf(handle)) ||
      EFI_ERROR(drive->GetSecurityStatus(drive, &status))) {
    return std::nullopt;
  }

  const std::u16string model = GetHddModelName(*drive);
  HDD_SECURITY_ENTRY entry{};
  entry.drive = drive;
  entry.hii_handle = gEngineHiiHandle;
  entry.model_id = AddStringInAllLanguages(gEngineHiiHandle, model);
  entry.name_id =
      AddStringInAllLanguages(gEngineHiiHandle, (*prefix + model).substr(0, kMaxNameLength));
  entry.locked = (status & kHddSecurityLocked) != 0;
  entry.handle = handle;
  return entry;
}

}  // namespace

std::span<HDD_SECURITY_ENTRY> EnumerateHddSecurityDevices() {
  const std::vector<EFI_HANDLE> handles = LocateHandles<HDD_SECURITY_PROTOCOL>();
  if (std::ranges::equal(handles, gHddSecurityEntries, {}, {}, &HDD_SECURITY_ENTRY::handle)) {
    return gHddSecurityEntries;
  }

  std::vector<HDD_SECURITY_ENTRY> entries;
  entries.reserve(handles.size());  // Growing would leave copies of the passwords behind.
  for (const EFI_HANDLE handle : handles) {
    const auto known = std::ranges::find(gHddSecurityEntries, handle, &HDD_SECURITY_ENTRY::handle);
    if (known != gHddSecurityEntries.end()) {
      entries.push_back(*known);
    } else if (const auto entry = DescribeDrive(handle, entries.size())) {
      entries.push_back(*entry);
    }
  }
  ForgetHddPasswords();
  gHddSecurityEntries = std::move(entries);
  gHddDeviceCount = gHddSecurityEntries.size();
  gHddDeviceTable = gHddSecurityEntries.data();
  return gHddSecurityEntries;
}

HDD_SECURITY_ENTRY* GetHddSecurityEntry(size_t index) {
  if (gHddSecurityEntries.empty()) EnumerateHddSecurityDevices();
  return index < gHddSecurityEntries.size() ? &gHddSecurityEntries[index] : nullptr;
}

void ForgetHddPasswords() {
  for (HDD_SECURITY_ENTRY& entry : gHddSecurityEntries) {
    WipeMemory(entry.password, sizeof(entry.password));
  }
}

DrivePassword::DrivePassword(std::u16string_view text) {
  std::ranges::transform(text.substr(0, kHddPasswordLength), bytes_, ToAsciiUpper<char16_t>);
}

DrivePassword::~DrivePassword() { WipeMemory(bytes_, sizeof(bytes_)); }

EFI_STATUS SubmitHddPassword(std::u16string_view text, HDD_SECURITY_ENTRY& entry,
                             HddPasswordKind kind) {
  const DrivePassword password(text);
  if (EFI_ERROR(entry.drive->Unlock(entry.drive, kind, password.data()))) {
    return EFI_SECURITY_VIOLATION;
  }
  std::copy_n(password.data(), sizeof(entry.password), entry.password);
  entry.locked = false;
  if (kind == HddPasswordKind::kMaster) entry.unlocked_by_master = true;
  return EFI_SUCCESS;
}
