#include "setup_core/hii/string_width.h"

#include <algorithm>

#include "platform/pool.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/hii_strings.h"

namespace {

constexpr size_t kCharacterCount = 0x10000;
constexpr std::u16string_view kLineBreak = u"\r\n";

// Glyph widths in pixels, by character; 0 until looked up.
std::vector<uint8_t> gGlyphWidthCache;
// The characters for which the font gave a stand-in, by character.
std::vector<bool> gUnknownGlyphs;

bool PrepareCache() {
  if (EFI_ERROR(LocateHiiProtocols())) return false;
  gGlyphWidthCache.resize(kCharacterCount);
  gUnknownGlyphs.resize(kCharacterCount);
  return true;
}

std::optional<uint8_t> GetGlyphWidth(char16_t character) {
  if (gGlyphWidthCache[character] != 0) return gGlyphWidthCache[character];
  EFI_IMAGE_OUTPUT* image = nullptr;
  const EFI_STATUS status = gHiiFont->GetGlyph(gHiiFont, character, nullptr, &image, nullptr);
  if (EFI_ERROR(status)) return std::nullopt;
  if (!image) {
    if (character == u' ') return std::nullopt;
    gUnknownGlyphs[character] = true;
    return GetGlyphWidth(u' ');
  }
  gUnknownGlyphs[character] = status == EFI_WARN_UNKNOWN_GLYPH;
  gGlyphWidthCache[character] = static_cast<uint8_t>(image->Width);
  FreePool(image->Image.Bitmap);
  FreePool(image);
  return gGlyphWidthCache[character];
}

size_t CountColumns(std::u16string_view text) {
  if (!PrepareCache()) return 0;
  size_t pixels = 0;
  for (const char16_t character : text) {
    const std::optional<uint8_t> width = GetGlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / EFI_GLYPH_WIDTH;
}

}  // namespace

size_t GetStringPixelWidth(std::u16string_view text) {
  return CountColumns(text) * kPixelsPerColumn;
}

size_t GetStringColumns(EFI_HII_HANDLE handle, uint16_t id) {
  return CountColumns(GetHiiText(handle, id));
}

size_t GetStringMaxLineColumns(EFI_HII_HANDLE handle, uint16_t id) {
  const std::u16string text = GetHiiText(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, CountColumns(std::u16string_view(text).substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

bool HasGlyph(char16_t character) {
  // Without an answer from the font, the character is shown as it is.
  if (!PrepareCache() || !GetGlyphWidth(character)) return true;
  return !gUnknownGlyphs[character];
}

void FreeGlyphWidthCache() {
  gGlyphWidthCache = std::vector<uint8_t>();
  gUnknownGlyphs = std::vector<bool>();
}
