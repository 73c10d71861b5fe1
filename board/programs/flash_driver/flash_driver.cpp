// The driver that every update image carries, and that writes it.

#include "board/flash/flash_medium.h"
#include "board/flash/image_flash.h"
#include "board/log.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"

namespace board {
namespace {

EFI_STATUS EFIAPI Unload(EFI_HANDLE image) { return UninstallCarriedImageFlash(image); }

}  // namespace

EFI_STATUS EFIAPI FlashDriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  Log("flash: the image's driver has started");
  if (const EFI_STATUS status = FindFlashMedium(); EFI_ERROR(status)) return status;
  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->Unload = Unload;
  return InstallCarriedImageFlash(image);
}

}  // namespace board
