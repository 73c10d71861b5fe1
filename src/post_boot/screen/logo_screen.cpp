#include "post_boot/screen/logo_screen.h"

#include <algorithm>
#include <bit>

#include "platform/firmware_file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/boot_image.h"
#include "platform/protocols/oem_badging.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "post_boot/images/bmp.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/graphics_mode.h"
#include "post_boot/screen/logo_canvas.h"
#include "setup_core/hii/hii_protocols.h"
#include "support/byte_reader.h"
#include "support/text.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr EFI_GUID kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
constexpr EFI_GUID kLargeHintFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

constexpr char16_t kHintText[] = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr int64_t kHintBottomMargin = 60;
constexpr uint32_t kHintGrey = 0x989898;
constexpr uint32_t kBlack = 0x000000;
constexpr GraphicsResolution kLargeScreen = {3840, 2160};

constexpr size_t kGlyphWidth = 8;
constexpr size_t kGlyphHeight = 19;
constexpr uint32_t kWrapText = 0x02;  // A flag of StringToImage.

GraphicsResolution gLogoResolution;

bool IsLargeScreen() {
  const GraphicsResolution screen = GetGraphicsResolution();
  return screen.width >= kLargeScreen.width || screen.height >= kLargeScreen.height;
}

uint8_t ReadHintSetting() {
  const auto setup = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  return setup ? setup->show_key_hint : 0;
}

// Only the first picture of the screen may change the mode. Returns whether all could be drawn.
bool DrawBadges(LogoCanvas& canvas, bool first) {
  bool all_drawn = true;
  for (const EFI_HANDLE handle : LocateHandles<EFI_OEM_BADGING_PROTOCOL>()) {
    auto* badging = HandleProtocol<EFI_OEM_BADGING_PROTOCOL>(handle);
    for (uint32_t instance = 0;; first = false) {
      uint32_t format = 0;
      uint8_t* data = nullptr;
      size_t size = 0;
      Placement at{};
      if (EFI_ERROR(badging->GetImage(badging, &instance, &format, &data, &size, &at.position,
                                      &at.x, &at.y))) {
        break;
      }
      const PoolPtr<uint8_t> file(data);
      if (EFI_ERROR(canvas.DrawLogoImage({data, size}, at, first))) all_drawn = false;
    }
  }
  return all_drawn;
}

EFI_STATUS RenderTextToImage(const char16_t* text, uint32_t foreground, uint32_t background,
                             Image& image) {
  const size_t width = std::min<size_t>(TextCells(text) * kGlyphWidth, UINT16_MAX);
  const EFI_STATUS status = image.Allocate(width, kGlyphHeight);
  if (EFI_ERROR(status)) return status;
  std::ranges::fill(image.pixels(), background);

  EFI_FONT_DISPLAY_INFO style{};
  style.ForegroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(foreground);
  style.BackgroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(background);
  EFI_IMAGE_OUTPUT output{static_cast<uint16_t>(width), kGlyphHeight, {}};
  output.Image.Bitmap = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(image.pixels().data());
  EFI_IMAGE_OUTPUT* target = &output;
  return gHiiFont->StringToImage(gHiiFont, kWrapText, text, &style, &target, 0, 0, nullptr, nullptr,
                                 nullptr);
}

}  // namespace

void DrawPostLogoScreen() {
  const auto logo = ReadFirmwareFileSection(kLogoFile);
  // Badges that stand in for a missing logo are always scaled.
  const bool scaling = !logo || WantsScaledLogo();
  LogoCanvas canvas(scaling);

  bool all_drawn = true;
  if (logo) {
    if (scaling) SelectGraphicsMode();
    const Placement placement = {scaling ? ScreenPosition::kCenterTop : ScreenPosition::kCenter};
    all_drawn = !EFI_ERROR(canvas.DrawLogoImage(*logo, placement, /*fit=*/true));
  }
  if (!DrawBadges(canvas, /*first=*/!logo)) all_drawn = false;

  if (all_drawn && scaling) InstallBgrtTable(canvas.bounds());
  if (all_drawn && !IsLargeScreen() && ReadHintSetting() == 1) {
    DrawQuietBootText(kHintText, 0, kHintBottomMargin, ScreenPosition::kCenterBottom, kHintGrey,
                      kBlack);
  }
  gLogoResolution = GetGraphicsResolution();
}

void SwitchModeForLargeScreen() {
  if (!IsLargeScreen() || ReadHintSetting() == 0) return;
  if (const auto hint = ReadFirmwareFileSection(kLargeHintFile)) {
    LogoCanvas().DrawLogoImage(*hint, {ScreenPosition::kCenterBottom}, /*fit=*/true);
  }
}

void RestoreLogoResolution() {
  if (gLogoResolution.width == 0 || gLogoResolution == GetGraphicsResolution()) return;
  SetClosestGraphicsMode(gLogoResolution.width, gLogoResolution.height);
}

EFI_STATUS DrawProvidedBitmap() {
  auto* provider = LocateProtocol<BOOT_IMAGE_PROTOCOL>();
  if (!provider) return EFI_NOT_FOUND;

  size_t x = 0;
  size_t y = 0;
  const uint8_t* file = nullptr;
  if (!EFI_ERROR(provider->GetImage(&x, &y, &file)) && file) {
    ByteReader start({file, offsetof(BMP_HEADER, reserved)});
    Image image;
    if (start.Le16() == BMP_HEADER::kSignature &&
        !EFI_ERROR(DecodeBmpImage({file, start.Le32()}, image))) {
      BlitImageAtPosition(image, {ScreenPosition::kCustom, int64_t(x), int64_t(y)});
    }
  }
  return provider->Proceed();
}

EFI_STATUS EFIAPI DrawQuietBootText(const char16_t* text, int64_t x, int64_t y,
                                    ScreenPosition position, uint32_t foreground,
                                    uint32_t background) {
  if (!gST->ConOut) return EFI_NOT_READY;
  LocateGraphicsOutput();
  if (EFI_ERROR(LocateHiiProtocols()) || !gGraphicsOutput || !gQuietBoot) return EFI_UNSUPPORTED;
  if (ViewOf(text).empty()) return EFI_SUCCESS;

  Image image;
  const EFI_STATUS status = RenderTextToImage(text, foreground, background, image);
  if (!EFI_ERROR(status)) BlitImageAtPosition(image, {position, x, y});
  return status;
}
