#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/uefi/base.h"

class SkCanvas;
class SkPaint;

// Makes a TrueType file, which is copied, known under `id`. False when it is no font.
bool LoadFont(const EFI_GUID& id, std::span<const uint8_t> file);
// Forgets the loaded fonts and purges the glyph caches.
void UnloadFonts();
size_t LoadedFontCount();

// A typeface at a size: the loaded font with the id, else the first loaded font, else the built-in
// one. A character that it lacks is taken from another of these that has it.
struct TextFont {
  std::optional<EFI_GUID> id;
  int size = 0;  // In pixels; a small default when not above 0.

  // From the top of a line down to its baseline.
  float Ascent() const;
  // In whole pixels. A control character is as wide as a space.
  int Advance(char32_t character) const;
  // Draws on one line, from the left end of its baseline, and returns the width.
  int Draw(SkCanvas& canvas, std::u16string_view text, float x, float baseline,
           const SkPaint& paint) const;
};
