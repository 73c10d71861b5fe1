#include "board/stand_ins/native_display.h"

#include <algorithm>

#include "board/log.h"
#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/uefi/graphics.h"

namespace board {
namespace {

constexpr uint32_t kOnlyMode = 0;

// Stands in front of the display's own graphics output, which it passes every call on to.
struct NativeModeOutput {
  EFI_GRAPHICS_OUTPUT_PROTOCOL protocol;  // First, so that a call's `this` leads back here.
  EFI_GRAPHICS_OUTPUT_PROTOCOL* display = nullptr;
  uint32_t native = 0;  // The display's number for the mode.
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode{};
};

NativeModeOutput output;

NativeModeOutput& Of(EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol) {
  return *reinterpret_cast<NativeModeOutput*>(protocol);
}

// The frame buffer may move when the display sets its mode.
void TakeDisplayMode(NativeModeOutput& self) {
  const EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE& inner = *self.display->Mode;
  self.info = *inner.Info;
  self.mode = {.MaxMode = 1,
               .Mode = kOnlyMode,
               .Info = &self.info,
               .SizeOfInfo = sizeof(self.info),
               .FrameBufferBase = inner.FrameBufferBase,
               .FrameBufferSize = inner.FrameBufferSize};
}

EFI_STATUS EFIAPI QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol, uint32_t mode, size_t* size,
                            EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  NativeModeOutput& self = Of(protocol);
  if (mode != kOnlyMode) return EFI_INVALID_PARAMETER;
  return self.display->QueryMode(self.display, self.native, size, info);
}

EFI_STATUS EFIAPI SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol, uint32_t mode) {
  NativeModeOutput& self = Of(protocol);
  if (mode != kOnlyMode) return EFI_UNSUPPORTED;
  const EFI_STATUS status = self.display->SetMode(self.display, self.native);
  if (!EFI_ERROR(status)) TakeDisplayMode(self);
  return status;
}

EFI_STATUS EFIAPI Blt(EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
                      size_t destination_x, size_t destination_y, size_t width, size_t height,
                      size_t delta) {
  NativeModeOutput& self = Of(protocol);
  return self.display->Blt(self.display, buffer, operation, source_x, source_y, destination_x,
                           destination_y, width, height, delta);
}

}  // namespace

void OfferOnlyNativeMode() {
  const auto handles = LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const auto display = std::ranges::find_if(handles, DevicePathOf);
  if (display == handles.end()) return;
  auto* own = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(*display);
  output.protocol = {QueryMode, SetMode, Blt, &output.mode};
  output.display = own;
  output.native = own->Mode->Mode;
  TakeDisplayMode(output);

  // The consoles on the display let go of its own protocol and take this one.
  const EFI_STATUS status = gBS->ReinstallProtocolInterface(
      *display, &EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, own, &output.protocol);
  Log("board: the display offers only %ux%u: %r", output.info.HorizontalResolution,
      output.info.VerticalResolution, status);
}

}  // namespace board
