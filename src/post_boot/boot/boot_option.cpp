#include "post_boot/boot/boot_option.h"

#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/media.h"
#include "platform/variable.h"
#include "post_boot/boot/launcher.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/legacy/legacy_priorities.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/option_tables.h"
#include "setup_core/hooks/hooks.h"

namespace {

constexpr char16_t kBootCurrentName[] = u"BootCurrent";

// By value: the image may call setup, which can delete the option from the table.
EFI_STATUS LaunchAsCurrent(BOOT_OPTION option) {
  WriteNvram(kBootCurrentName, kGlobalVariableGuid, kVolatileRuntimeVariable,
             BytesOf(option.number));
  const EFI_STATUS status =
      LaunchBootOption(PathOf(option), option.load_options, ErrorReporting::kStatusCodes);
  DeleteNvram(kBootCurrentName, kGlobalVariableGuid);
  return status;
}

// Launches `file` on each device with the protocol until one succeeds.
EFI_STATUS BootFromAny(const EFI_GUID& protocol, const DevicePath& file) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (const EFI_HANDLE device : LocateHandles(protocol)) {
    if (!DevicePathOf(device)) continue;
    status = LaunchBootOption(DevicePath(DevicePathOf(device)).Append(file.get()).get(), {},
                              ErrorReporting::kOff);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}

}  // namespace

EFI_STATUS BootLoadOption(uint16_t number, std::span<const uint16_t> remaining_order) {
  const BOOT_OPTION* option = FindBootOption(number);
  if (!option) return EFI_NOT_FOUND;
  if (gBootFlow != BootFlow::kHandOver) {
    UpdateLegacyOrderBeforeBoot(remaining_order.empty() ? std::span<const uint16_t>(&number, 1)
                                                        : remaining_order);
  }
  return LaunchAsCurrent(*option);
}

EFI_STATUS BootBootMenuItem(size_t item) {
  RaiseBeforeBootOverrideHook();
  const auto entry = FindBootMenuItem(item);
  if (!entry) return EFI_OUT_OF_RESOURCES;
  if (entry->option->is_legacy() &&
      EFI_ERROR(SetLegacyOrderFromMenu(*entry->option, entry->device))) {
    return EFI_UNSUPPORTED;
  }

  EFI_HANDLE marker = nullptr;
  InstallProtocol<void>(marker, nullptr, kBootOverrideMarker);
  const EFI_STATUS status = LaunchAsCurrent(*entry->option);
  UninstallProtocol<void>(marker, nullptr, kBootOverrideMarker);
  return status;
}

EFI_STATUS BootFileFromAnyFileSystem(std::u16string_view file_name) {
  return BootFromAny(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, DevicePath().AppendFile(file_name));
}

EFI_STATUS BootFromFirmwareFile(const EFI_GUID& file) {
  return BootFromAny(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, DevicePath().AppendFirmwareFile(file));
}

const BOOT_OPTION* FindCurrentBootOption() {
  const auto number = ReadNvramAs<uint16_t>(kBootCurrentName, kGlobalVariableGuid);
  return number ? FindBootOption(*number) : nullptr;
}
