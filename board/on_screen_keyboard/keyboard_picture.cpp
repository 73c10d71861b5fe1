#include "board/on_screen_keyboard/keyboard_picture.h"

#include <algorithm>
#include <bit>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii.h"

namespace board {
namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr uint32_t kGlyphWidth = 8;
constexpr uint32_t kGlyphHeight = 19;
constexpr uint32_t kPlateColour = 0xFF12171E;

struct KeyColours {
  uint32_t face;
  uint32_t label;
};

constexpr KeyColours kUpKey{.face = 0xFF323D4B, .label = 0xFFFFFFFF};
// Cyan, with its label in the colour of the plate.
constexpr KeyColours kDownKey{.face = 0xFF1CECFE, .label = kPlateColour};
constexpr KeyColours kUnavailableKey{.face = 0xFF1B222B, .label = 0xFF48525E};

constexpr KeyColours ColoursOf(KeyLook look) {
  if (look == KeyLook::kDown) return kDownKey;
  if (look == KeyLook::kUnavailable) return kUnavailableKey;
  return kUpKey;
}

}  // namespace

KeyboardPicture::KeyboardPicture()
    : pixels_(kKeyboardWidth * kKeyboardHeight, std::bit_cast<Pixel>(kPlateColour)) {}

void KeyboardPicture::DrawKey(const ScreenKey& key, std::u16string_view label, KeyLook look) {
  const KeyColours colours = ColoursOf(look);
  for (uint32_t y = 0; y < key.height; ++y) {
    const uint32_t corner = y == 0 || y == key.height - 1 ? 1 : 0;
    for (uint32_t x = corner; x < key.width - corner; ++x) Plot(key.x + x, key.y + y, colours.face);
  }
  uint32_t left = key.x + (key.width - label.size() * kGlyphWidth) / 2;
  for (const char16_t character : label) {
    DrawGlyph(character, left, key.y + (key.height - kGlyphHeight) / 2, colours.label);
    left += kGlyphWidth;
  }
}

void KeyboardPicture::DrawGlyph(char16_t character, uint32_t left, uint32_t top, uint32_t colour) {
  auto* font = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  EFI_IMAGE_OUTPUT* image = nullptr;
  if (!font || EFI_ERROR(font->GetGlyph(font, character, nullptr, &image, nullptr)) || !image) {
    return;
  }
  const PoolPtr<EFI_IMAGE_OUTPUT> glyph(image);
  const PoolPtr<Pixel> bitmap(glyph->Image.Bitmap);

  // The system font is drawn light on black.
  for (uint32_t y = 0; y < std::min<uint32_t>(glyph->Height, kGlyphHeight); ++y) {
    for (uint32_t x = 0; x < std::min<uint32_t>(glyph->Width, kGlyphWidth); ++x) {
      if (bitmap.get()[y * glyph->Width + x].Green != 0) Plot(left + x, top + y, colour);
    }
  }
}

void KeyboardPicture::Plot(uint32_t x, uint32_t y, uint32_t colour) {
  pixels_[y * kKeyboardWidth + x] = std::bit_cast<Pixel>(colour);
}

}  // namespace board
