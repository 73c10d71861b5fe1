// Logs "probe: painted" each time that pixels have reached the screen.

#include <utility>

#include "platform/debug_port.h"
#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/uefi/graphics.h"

namespace {

decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) original_blt = nullptr;

EFI_STATUS EFIAPI LoggedBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL* output,
                            EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                            EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                            size_t source_y, size_t destination_x, size_t destination_y,
                            size_t width, size_t height, size_t delta) {
  const EFI_STATUS status = original_blt(output, buffer, operation, source_x, source_y,
                                         destination_x, destination_y, width, height, delta);
  if (operation == EfiBltBufferToVideo) WriteDebugPort("probe: painted\n");
  return status;
}

}  // namespace

EFI_STATUS EFIAPI FrameProbeEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  // The display itself has a device path; the console, which only passes calls on, has none.
  for (EFI_HANDLE handle : LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (!DevicePathOf(handle)) continue;
    original_blt =
        std::exchange(HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle)->Blt, LoggedBlt);
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}
