#include "simulator/hii/font.h"

#include "platform/pool.h"
#include "platform/protocol.h"
#include "support/byte_reader.h"
#include "support/text.h"

namespace sim {
namespace {

constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kLightGrey = {0x98, 0x98, 0x98};
constexpr uint16_t kLeftmostPixel = 0x8000;

bool IsBuiltIn(char16_t c) {
  return IsPrintableAscii(c) || (c >= u'\u00A0' && c <= u'ÿ') || (c >= u'←' && c <= u'↓') ||
         (c >= u'─' && c <= u'◄');
}

}  // namespace

HiiFont::HiiFont(const HiiDatabase& database) : database_(database) {
  interface_.StringToImage = kUnsupported;
  interface_.GetGlyph = kMethod<&HiiFont::GetGlyph>;
  InstallProtocol(interface_.get());
}

size_t HiiFont::WidthOf(char16_t character) {
  const Glyph* glyph = Find(character);
  return glyph ? glyph->width : 0;
}

EFI_STATUS HiiFont::GetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* style,
                             EFI_IMAGE_OUTPUT** image, size_t* baseline) {
  if (!image || *image) return EFI_INVALID_PARAMETER;
  const Glyph* known = Find(character);
  const Glyph& glyph = known ? *known : *Find(u'?');
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels;
  for (const uint16_t row : glyph.rows) {
    for (size_t x = 0; x < glyph.width; ++x) {
      const bool is_set = row & (kLeftmostPixel >> x);
      if (style) {
        pixels.push_back(is_set ? style->ForegroundColor : style->BackgroundColor);
      } else {
        pixels.push_back(is_set ? kLightGrey : EFI_GRAPHICS_OUTPUT_BLT_PIXEL{});
      }
    }
  }
  const EFI_IMAGE_OUTPUT output = {
      static_cast<uint16_t>(glyph.width),
      EFI_GLYPH_HEIGHT,
      {static_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(AllocateCopyPool(ElementBytes(pixels)))}};
  *image = static_cast<EFI_IMAGE_OUTPUT*>(AllocateCopyPool(BytesOf(output)));
  if (baseline) *baseline = 0;
  return known ? EFI_SUCCESS : EFI_WARN_UNKNOWN_GLYPH;
}

const HiiFont::Glyph* HiiFont::Find(char16_t character) {
  static constexpr Glyph kBlank = {EFI_GLYPH_WIDTH, {}};
  static constexpr Glyph kFrame = {
      EFI_GLYPH_WIDTH,
      {0, 0, 0, 0, 0x7E00, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x7E00}};
  if (std::exchange(revision_, database_.revision()) != database_.revision()) {
    glyphs_.clear();
    for (const auto& [handle, list] : database_.lists()) {
      for (const Bytes& package : list.PackagesOf(EFI_HII_PACKAGE_SIMPLE_FONTS))
        AddPackage(package);
    }
  }
  if (const auto found = glyphs_.find(character); found != glyphs_.end()) return &found->second;
  if (character == u' ') return &kBlank;
  return IsBuiltIn(character) ? &kFrame : nullptr;
}

void HiiFont::AddPackage(ConstByteSpan package) {
  ByteReader in(package);
  const auto header = in.Read<EFI_HII_SIMPLE_FONT_PACKAGE_HDR>();
  for (int i = 0; i < header.NumberOfNarrowGlyphs; ++i) {
    const auto narrow = in.Read<EFI_NARROW_GLYPH>();
    Glyph& glyph = glyphs_[char16_t{narrow.UnicodeWeight}] = {EFI_GLYPH_WIDTH, {}};
    for (size_t y = 0; y < EFI_GLYPH_HEIGHT; ++y) glyph.rows[y] = narrow.GlyphCol1[y] << 8;
  }
  for (int i = 0; i < header.NumberOfWideGlyphs; ++i) {
    const auto wide = in.Read<EFI_WIDE_GLYPH>();
    Glyph& glyph = glyphs_[char16_t{wide.UnicodeWeight}] = {2 * EFI_GLYPH_WIDTH, {}};
    for (size_t y = 0; y < EFI_GLYPH_HEIGHT; ++y)
      glyph.rows[y] = wide.GlyphCol1[y] << 8 | wide.GlyphCol2[y];
  }
}

}  // namespace sim
