#pragma once

#include <string_view>
#include <vector>

#include "board/on_screen_keyboard/key_layout.h"
#include "platform/uefi/graphics.h"

namespace board {

enum class KeyLook { kNormal, kDown, kUnavailable };

// The keyboard's opaque pixels, lettered in the firmware's system font.
class KeyboardPicture {
 public:
  KeyboardPicture();

  void DrawKey(const ScreenKey& key, std::u16string_view label, KeyLook look);

  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>& pixels() { return pixels_; }

 private:
  void DrawGlyph(char16_t character, uint32_t left, uint32_t top, uint32_t colour);
  void Plot(uint32_t x, uint32_t y, uint32_t colour);

  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels_;
};

}  // namespace board
