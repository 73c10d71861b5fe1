#include "post_boot/hooks/boot_hooks.h"

#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/protocols/boot_prepare.h"
#include "platform/protocols/os_recovery.h"
#include "platform/protocols/post_events.h"
#include "platform/variable.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/boot/boot_paths.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/options/option_tables.h"
#include "setup_core/services/named_event.h"
#include "support/text.h"

namespace {

constexpr EFI_GUID kFastBootRecordsGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr uint32_t kBootMenuUsed = 0x55AA55AA;

bool IsOnFixedDisk(EFI_HANDLE volume) {
  const auto* block_io = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  return block_io && !block_io->Media->RemovableMedia;
}

}  // namespace

void ShowBbsPopupHook() {
  WriteNvram(u"BbsPopupCalled", kFastBootRecordsGuid, kVolatileBootVariable,
             BytesOf(kBootMenuUsed));
  BootSelectedMenuItem();
}

void CallBootPrepareSlot0() {
  if (auto* platform = LocateProtocol<BOOT_PREPARE_PROTOCOL>()) platform->BeforeBoot();
}

void CallBootPrepareSlot1() {
  if (auto* platform = LocateProtocol<BOOT_PREPARE_PROTOCOL>()) platform->AfterBoot();
}

void BootRecoveryLoader() {
  auto* recovery = LocateProtocol<OS_RECOVERY_PROTOCOL>();
  OS_RECOVERY_SETTINGS settings{};
  if (!recovery || EFI_ERROR(recovery->GetSettings(&settings)) || settings.enabled != 1 ||
      !recovery->IsRequested()) {
    return;
  }
  const std::u16string folder =
      Utf16FromBytes(BytesOf(settings).subspan(offsetof(OS_RECOVERY_SETTINGS, folder)));
  const std::u16string loader = u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi";

  for (const EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (!IsOnFixedDisk(volume) || !ScopedFile::OpenVolume(volume).Open(loader.c_str())) continue;
    EFI_HANDLE image = nullptr;
    if (EFI_ERROR(
            LoadBootImage(DevicePath(DevicePathOf(volume)).AppendFile(loader).get(), image))) {
      continue;
    }
    SignalNamedEvent(kBeforeImageStartEvent);
    gBS->StartImage(image, nullptr, nullptr);
    // It returned: drivers take back what they gave up for its start.
    SignalNamedEvent(kAfterImageStartEvent);
  }
}

void CallRecoverySlot0() {
  if (auto* recovery = LocateProtocol<OS_RECOVERY_PROTOCOL>()) recovery->OnSetupEntry();
}

void DeleteLastBootHook() { DeleteNvram(u"LastBoot", kFastBootRecordsGuid); }

void BootLegacyRemainingHook() {
  const BOOT_OPTION* option = FindCurrentBootOption();
  if (!option || !option->is_legacy()) return;
  for (size_t device = 1; device < option->devices.size(); ++device) LegacyBoot(PathOf(*option));
}
