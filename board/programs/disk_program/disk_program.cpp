// Stands in for an operating system on the demonstration disks: it says which disk it came from.

#include "board/console/notice.h"
#include "platform/debug_port.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"

namespace board {
namespace {

std::u16string OwnVolumeLabel(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  const auto volume = ScopedFile::OpenVolume(loaded->DeviceHandle).Volume();
  return volume ? volume->label : u"an unknown disk";
}

}  // namespace

EFI_STATUS EFIAPI DiskProgramEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  const std::u16string label = OwnVolumeLabel(image);
  ShowNotice(Format(u"Booted from %s.\r\n\r\nEsc returns to the firmware; any other key restarts.",
                    label));
  WriteDebugPort(Format("booted from %s\n", label));

  const EFI_INPUT_KEY key = WaitForKey();
  WriteDebugPort(Format("disk program: key %04x %04x\n", key.ScanCode, key.UnicodeChar));
  if (key.ScanCode != SCAN_ESC) gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  return EFI_SUCCESS;
}

}  // namespace board
