#include "toolkit/text/font.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "SkCanvas.h"
#include "SkGraphics.h"
#include "SkStream.h"
#include "SkTypeface.h"
#include "resources/builtin_font.h"
#include "toolkit/text/text_measure.h"

namespace {

constexpr int kFallbackTextSize = 12;

struct Glyph {
  SkTypeface* typeface = nullptr;
  uint16_t id = 0;
  int advance = 0;
};

sk_sp<SkTypeface> MakeTypeface(std::span<const uint8_t> file, bool copy) {
  if (file.empty()) return nullptr;
  return sk_sp<SkTypeface>(
      SkTypeface::CreateFromStream(new SkMemoryStream(file.data(), file.size(), copy)));
}

void SetUpPaint(SkPaint& paint, SkTypeface* typeface, int size) {
  paint.setAntiAlias(true);
  paint.setTextEncoding(SkPaint::kGlyphID_TextEncoding);
  paint.setTypeface(sk_ref_sp(typeface));
  paint.setTextSize(size > 0 ? size : kFallbackTextSize);
}

// The typefaces, and the glyphs that have been looked up in them.
class FontLibrary {
 public:
  void Add(const EFI_GUID& id, sk_sp<SkTypeface> typeface) {
    loaded_.push_back({id, std::move(typeface)});
    glyphs_.clear();
  }

  size_t Count() const { return loaded_.size(); }

  void Clear() {
    loaded_.clear();
    glyphs_.clear();
  }

  SkTypeface* TypefaceOf(const TextFont& font) const {
    for (const LoadedFont& loaded : loaded_) {
      if (loaded.id == font.id) return loaded.typeface.get();
    }
    return loaded_.empty() ? built_in_.get() : loaded_.front().typeface.get();
  }

  const Glyph& GlyphOf(const TextFont& font, char32_t character) {
    character = std::max(character, U' ');
    SkTypeface* preferred = TypefaceOf(font);
    const auto [entry, is_new] = glyphs_.try_emplace({character, font.size, preferred});
    Glyph& glyph = entry->second;
    if (!is_new) return glyph;

    glyph = Find(preferred, character);
    if (!glyph.typeface) return glyph;
    SkPaint paint;
    SetUpPaint(paint, glyph.typeface, font.size);
    glyph.advance = SkScalarRoundToInt(paint.measureText(&glyph.id, sizeof(glyph.id)));
    return glyph;
  }

 private:
  struct LoadedFont {
    EFI_GUID id;
    sk_sp<SkTypeface> typeface;
  };

  Glyph Find(SkTypeface* preferred, char32_t character) const {
    Glyph glyph{preferred};
    const auto try_typeface = [&](SkTypeface* typeface) {
      if (glyph.id != 0 || !typeface) return;
      typeface->charsToGlyphs(&character, SkTypeface::kUTF32_Encoding, &glyph.id, 1);
      if (glyph.id != 0) glyph.typeface = typeface;
    };
    try_typeface(preferred);
    for (const LoadedFont& loaded : loaded_) try_typeface(loaded.typeface.get());
    try_typeface(built_in_.get());
    return glyph;
  }

  sk_sp<SkTypeface> built_in_ = MakeTypeface(BuiltinFont(), false);
  std::vector<LoadedFont> loaded_;
  std::map<std::tuple<char32_t, int, SkTypeface*>, Glyph> glyphs_;
};

FontLibrary& Library() {
  static auto* const library = new FontLibrary;
  return *library;
}

SkPaint::FontMetrics MetricsOf(const TextFont& font) {
  SkPaint::FontMetrics metrics{};
  if (SkTypeface* typeface = Library().TypefaceOf(font)) {
    SkPaint paint;
    SetUpPaint(paint, typeface, font.size);
    paint.getFontMetrics(&metrics);
  }
  return metrics;
}

}  // namespace

bool LoadFont(const EFI_GUID& id, std::span<const uint8_t> file) {
  sk_sp<SkTypeface> typeface = MakeTypeface(file, true);
  if (!typeface) return false;
  Library().Add(id, std::move(typeface));
  return true;
}

void UnloadFonts() {
  Library().Clear();
  SkGraphics::PurgeFontCache();
}

size_t LoadedFontCount() { return Library().Count(); }

float TextFont::Ascent() const { return -MetricsOf(*this).fAscent; }

int TextFont::Advance(char32_t character) const {
  return Library().GlyphOf(*this, character).advance;
}

int TextFont::Draw(SkCanvas& canvas, std::u16string_view text, float x, float baseline,
                   const SkPaint& paint) const {
  // Glyphs of one typeface are drawn together.
  SkTypeface* typeface = nullptr;
  std::vector<uint16_t> ids;
  std::vector<SkScalar> positions;
  const auto flush = [&] {
    if (typeface && !ids.empty()) {
      SkPaint glyph_paint = paint;
      SetUpPaint(glyph_paint, typeface, size);
      canvas.drawPosTextH(ids.data(), std::span(ids).size_bytes(), positions.data(), baseline,
                          glyph_paint);
    }
    ids.clear();
    positions.clear();
  };

  int width = 0;
  while (!text.empty()) {
    const Glyph& glyph = Library().GlyphOf(*this, TakeCodePoint(text));
    if (glyph.typeface != typeface) flush();
    typeface = glyph.typeface;
    ids.push_back(glyph.id);
    positions.push_back(x + width);
    width += glyph.advance;
  }
  flush();
  return width;
}
