#include "post_boot/boot/boot_option.h"

#include <optional>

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
#include "post_boot/security/secure_boot_state.h"
#include "setup_core/hooks/hooks.h"
#include "support/byte_reader.h"

namespace {

constexpr char16_t kBootCurrentName[] = u"BootCurrent";
constexpr char16_t kBootNextName[] = u"BootNext";

// By value: the image may call setup, which can delete the option from the table.
EFI_STATUS LaunchAsCurrent(BOOT_OPTION option) {
  // Whatever the user has chosen instead, the one-time boot was this power-on's: a later one must
  // not start it unasked.
  if (ReadBootNext()) DeleteBootNext();
  WriteNvram(kBootCurrentName, kGlobalVariableGuid, kVolatileRuntimeVariable,
             BytesOf(option.number));
  const EFI_STATUS status =
      LaunchBootOption(PathOf(option), option.load_options, ErrorReporting::kStatusCodes);
  DeleteNvram(kBootCurrentName, kGlobalVariableGuid);
  return status;
}

// Launches `file` on each device with the protocol until one succeeds.
EFI_STATUS BootFromAny(const EFI_GUID& protocol, const DevicePath& file) {
  std::optional<EFI_STATUS> failure;
  for (const EFI_HANDLE device : LocateHandles(protocol)) {
    if (!DevicePathOf(device)) continue;
    const EFI_STATUS attempt = LaunchBootOption(
        DevicePath(DevicePathOf(device)).Append(file.get()).get(), {}, ErrorReporting::kOff);
    if (!EFI_ERROR(attempt)) return attempt;
    failure = failure ? MoreTellingFailure(*failure, attempt) : attempt;
  }
  return failure.value_or(EFI_UNSUPPORTED);
}

}  // namespace

std::optional<uint16_t> ReadBootNext() {
  const auto next = ReadNvram(kBootNextName, kGlobalVariableGuid);
  if (!next || next->size() != sizeof(uint16_t)) return std::nullopt;
  return ByteReader(*next).Le16();
}

void DeleteBootNext() { DeleteNvram(kBootNextName, kGlobalVariableGuid); }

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

bool FoundNothingToStart(EFI_STATUS failure) {
  return failure == EFI_NOT_FOUND || failure == EFI_UNSUPPORTED;
}

EFI_STATUS MoreTellingFailure(EFI_STATUS earlier, EFI_STATUS later) {
  const auto weight = [](EFI_STATUS status) {
    if (IsSecurityRefusal(status)) return 2;
    return FoundNothingToStart(status) ? 0 : 1;
  };
  return weight(earlier) > weight(later) ? earlier : later;
}

const BOOT_OPTION* FindCurrentBootOption() {
  const auto number = ReadNvramAs<uint16_t>(kBootCurrentName, kGlobalVariableGuid);
  return number ? FindBootOption(*number) : nullptr;
}
