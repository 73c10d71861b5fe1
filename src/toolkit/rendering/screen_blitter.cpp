#include "toolkit/rendering/screen_blitter.h"

#include "platform/heap_places.h"
#include "platform/uefi/graphics.h"

namespace {

PixelRect ModeRect(const EFI_GRAPHICS_OUTPUT_PROTOCOL* output) {
  if (!output) return {};
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *output->Mode->Info;
  return PixelRect::FromSize(0, 0, mode.HorizontalResolution, mode.VerticalResolution);
}

// Copies between an area of the screen and the same area of a picture of the whole screen.
void Blit(EFI_GRAPHICS_OUTPUT_PROTOCOL* output, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
          const PixelRect& area, const uint32_t* pixels, int row_length) {
  if (!output || area.IsEmpty()) return;
  auto* buffer = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<uint32_t*>(pixels));
  output->Blt(output, buffer, operation, area.left, area.top, area.left, area.top, area.Width(),
              area.Height(), row_length * sizeof(uint32_t));
}

}  // namespace

CScreenBlitter& GetScreenBlitter() {
  static auto* const blitter = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    return new CScreenBlitter;
  }();
  return *blitter;
}

void CScreenBlitter::SetOutput(EFI_GRAPHICS_OUTPUT_PROTOCOL* output) {
  output_ = output;
  width_ = ModeRect(output).Width();
  height_ = ModeRect(output).Height();
  saved_.reset();
}

void CScreenBlitter::SaveScreen() {
  saved_.reset();
  saved_area_ = ModeRect(output_);
  if (saved_area_.IsEmpty()) return;
  const size_t size = sizeof(uint32_t) * saved_area_.Width() * saved_area_.Height();
  saved_.reset(static_cast<uint32_t*>(AllocateZeroPool(size)));
  if (saved_) Blit(output_, EfiBltVideoToBltBuffer, saved_area_, saved_.get(), saved_area_.Width());
}

void CScreenBlitter::RestoreScreen() {
  if (saved_) BlitRects({&saved_area_, 1}, saved_.get(), saved_area_.Width());
}

void CScreenBlitter::BlitRects(std::span<const PixelRect> areas, const uint32_t* pixels,
                               int row_length) {
  for (const PixelRect& area : areas) Blit(output_, EfiBltBufferToVideo, area, pixels, row_length);
}
