// Stands in for an operating system on the demonstration disks: it says which disk it came from.

#include "platform/debug_port.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/console.h"
#include "platform/uefi/image.h"

namespace board {
namespace {

std::u16string OwnVolumeLabel(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  const auto volume = ScopedFile::OpenVolume(loaded->DeviceHandle).Volume();
  return volume ? volume->label : u"an unknown disk";
}

EFI_INPUT_KEY WaitForKey() {
  EFI_INPUT_KEY key{};
  size_t index = 0;
  while (EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) {
    gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index);
  }
  return key;
}

}  // namespace

EFI_STATUS EFIAPI DiskProgramEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  const std::u16string label = OwnVolumeLabel(image);
  gST->ConOut->SetAttribute(gST->ConOut, EFI_LIGHTGRAY | EFI_BACKGROUND_BLACK);
  gST->ConOut->ClearScreen(gST->ConOut);
  const std::u16string greeting = Format(
      u"\r\n  Booted from %s.\r\n\r\n  Esc returns to the firmware; any other key restarts.\r\n",
      label);
  gST->ConOut->OutputString(gST->ConOut, greeting.c_str());
  WriteDebugPort(Format("booted from %s\n", label));

  if (WaitForKey().ScanCode != SCAN_ESC) gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  return EFI_SUCCESS;
}

}  // namespace board
