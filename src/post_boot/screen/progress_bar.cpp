#include "post_boot/screen/progress_bar.h"

#include "text_ui/post_state.h"
#include "text_ui/screen/graphics_screen.h"

PROGRESS_BAR_RECORD gProgressBar;

namespace {

constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kBackground = {0x00, 0x00, 0x00, 0};
constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kLightGrey = {0xC0, 0xC0, 0xC0, 0};
constexpr size_t kFrameWidth = 2;

void FillScreenRect(size_t x, size_t y, size_t width, size_t height,
                    EFI_GRAPHICS_OUTPUT_BLT_PIXEL colour) {
  if (!gQuietBoot || !gGraphicsOutput) return;
  gGraphicsOutput->Blt(gGraphicsOutput, &colour, EfiBltVideoFill, 0, 0, x, y, width, height, 0);
}

}  // namespace

void StartPostProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  const size_t step = width / steps;
  gProgressBar = {
      .x = x, .y = y, .width = step * steps, .height = height, .step = step, .active = true};
}

void AdvancePostProgressBar() {
  PROGRESS_BAR_RECORD& bar = gProgressBar;
  bar.position += bar.step;
  if (!bar.shown || bar.position > bar.width) return;

  FillScreenRect(bar.x, bar.y, bar.width, bar.height, kBackground);
  FillScreenRect(bar.x, bar.y, bar.position, bar.height, kLightGrey);
  if (bar.width < kFrameWidth || bar.height < kFrameWidth) return;
  FillScreenRect(bar.x, bar.y, bar.width, kFrameWidth, kLightGrey);
  FillScreenRect(bar.x, bar.y + bar.height - kFrameWidth, bar.width, kFrameWidth, kLightGrey);
  FillScreenRect(bar.x, bar.y, kFrameWidth, bar.height, kLightGrey);
  FillScreenRect(bar.x + bar.width - kFrameWidth, bar.y, kFrameWidth, bar.height, kLightGrey);
}
