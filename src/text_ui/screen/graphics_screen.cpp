#include "text_ui/screen/graphics_screen.h"

#include <new>
#include <optional>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/device_path.h"
#include "text_ui/host.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_mode.h"

EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput = nullptr;
EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl = nullptr;

namespace {

size_t Distance(size_t a, size_t b) { return a > b ? a - b : b - a; }

EFI_STATUS BltFromOrigin(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels,
                         EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, GraphicsResolution size) {
  return gGraphicsOutput->Blt(gGraphicsOutput, pixels, operation, 0, 0, 0, 0, size.width,
                              size.height, 0);
}

}  // namespace

void LocateGraphicsOutput() {
  gGraphicsOutput = nullptr;
  // A handle without a device path is only the console splitter's stand-in for a display.
  for (EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) {
      gGraphicsOutput = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
      return;
    }
  }
}

GraphicsResolution GetGraphicsResolution() {
  if (!gGraphicsOutput || !gGraphicsOutput->Mode || !gGraphicsOutput->Mode->Info) return {};
  const auto& info = *gGraphicsOutput->Mode->Info;
  return {info.HorizontalResolution, info.VerticalResolution};
}

void SetClosestGraphicsMode(size_t width, size_t height) {
  if (!gGraphicsOutput) return;

  std::optional<uint32_t> closest;
  size_t least_distance = SIZE_MAX;
  for (uint32_t mode = 0; mode < gGraphicsOutput->Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
    if (EFI_ERROR(gGraphicsOutput->QueryMode(gGraphicsOutput, mode, &size, &info)) || !info) {
      continue;
    }
    const size_t distance =
        Distance(info->HorizontalResolution, width) + Distance(info->VerticalResolution, height);
    FreePoolAndClear(info);
    if (distance <= least_distance) {
      least_distance = distance;
      closest = mode;
    }
  }
  if (!closest) return;
  gGraphicsOutput->SetMode(gGraphicsOutput, *closest);
  InvalidateShadowScreen();
}

void ClearGraphicsScreen() {
  if (!gGraphicsOutput) return;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  BltFromOrigin(&black, EfiBltVideoFill, GetGraphicsResolution());
  InvalidateShadowScreen();
}

SavedGraphicsScreen CopyGraphicsScreen() {
  if (!gGraphicsOutput) return {};
  SavedGraphicsScreen saved{.resolution = GetGraphicsResolution()};
  const size_t count = saved.resolution.width * saved.resolution.height;
  saved.pixels.reset(new (std::nothrow) EFI_GRAPHICS_OUTPUT_BLT_PIXEL[count]);
  if (!saved.pixels) return {};
  if (EFI_ERROR(BltFromOrigin(saved.pixels.get(), EfiBltVideoToBltBuffer, saved.resolution))) {
    return {};
  }
  return saved;
}

void PaintGraphicsScreen(const SavedGraphicsScreen& saved) {
  if (!saved.pixels || !gGraphicsOutput) return;
  const auto [width, height] = saved.resolution;
  if (width != 0 && height != 0 && saved.resolution != GetGraphicsResolution()) {
    SetClosestGraphicsMode(width, height);
  }
  BltFromOrigin(saved.pixels.get(), EfiBltBufferToVideo, saved.resolution);
  InvalidateShadowScreen();
}

SavedGraphicsScreen SaveGraphicsScreen() {
  if (!gQuietBoot) return {};
  LocateGraphicsOutput();
  return CopyGraphicsScreen();
}

void RestoreGraphicsScreen(SavedGraphicsScreen saved) {
  if (saved.pixels && gConsoleControl) {
    gConsoleControl->SetMode(gConsoleControl, EfiConsoleControlScreenGraphics);
  }
  PaintGraphicsScreen(saved);

  if (gST->ConOut && (!gQuietBoot || !gGraphicsOutput)) {
    ClearGraphicsScreen();
    text_host::InvalidateBootLogo();
    RedrawScreen();
  }
}
