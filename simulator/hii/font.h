#pragma once

#include "simulator/hii/database.h"

namespace sim {

// GetGlyph of the HII Font protocol. Like the stock firmware it knows Latin-1, arrows and box
// drawing by itself (here as plain frames), and whatever simple-font packages add.
class HiiFont {
 public:
  explicit HiiFont(const HiiDatabase& database);

  // 8 or 16; 0 for a character without a glyph.
  size_t WidthOf(char16_t character);

 private:
  struct Glyph {
    size_t width;
    uint16_t rows[EFI_GLYPH_HEIGHT];  // The leftmost pixel is the top bit.
  };

  EFI_STATUS GetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* style,
                      EFI_IMAGE_OUTPUT** image, size_t* baseline);
  const Glyph* Find(char16_t character);
  void AddPackage(ConstByteSpan package);

  Implemented<EFI_HII_FONT_PROTOCOL> interface_{this};
  const HiiDatabase& database_;
  uint64_t revision_ = 0;
  std::map<char16_t, Glyph> glyphs_;
};

}  // namespace sim
