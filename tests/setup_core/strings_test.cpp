/*
 * Checks how strings are found by language, measured, filled with build details and converted to
 * and from numbers. The fixture's tests add or replace strings in HII packages and read them back,
 * while the number test needs no firmware.
 */
#include "resources/strings/common.h"
#include "setup_core/hii/banner_strings.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/languages.h"
#include "setup_core/hii/string_width.h"
#include "support/wide_text.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

using Strings = EngineTest;

TEST_F(Strings, ComeInTheClosestLanguageThatHasThem) {
  EnterSetup();
  const EFI_HII_HANDLE handle = demo_.hii_handle();
  const uint16_t mode = Control(u"Mode").prompt_id;
  const uint16_t id = AddStringInAllLanguages(handle, std::u16string(300, u'x'));
  EXPECT_EQ(GetHiiString(handle, id, "fr-FR"), std::u16string(300, u'x'));
  // No fr-CA text exists, so the closest language, fr-FR, takes the new string, as the lookups
  // below show.
  EXPECT_EQ(SetHiiString(handle, id, "fr-CA", u"Oui"), id);

  // All 10 bytes are passed, but the code ends at the first NUL. For ja-JP, which has no text, the
  // lookup then falls back to this platform language.
  SetPlatformLanguageCode(std::string_view("fr-FR\0junk", 10));
  EXPECT_EQ(GetHiiText(handle, id), u"Oui");
  EXPECT_EQ(GetHiiString(handle, id, "ja-JP"), u"Oui");
  EXPECT_EQ(GetHiiText(handle, mode), u"Mode");
  EXPECT_EQ(GetHiiString(handle, 0x7000), std::nullopt);
  EXPECT_EQ(AddStringInAllLanguages(nullptr, u"x"), kNoString);
}

TEST_F(Strings, NeedAPlatformLanguageUnlessFetchedIntoABuffer) {
  DeleteNvram(u"PlatformLang", kGlobalVariableGuid);
  EXPECT_EQ(GetHiiString(OwnPackage(), StringId::kEnabled), std::nullopt);
  std::u16string buffer;
  EXPECT_EQ(GetHiiStringBuffer(OwnPackage(), StringId::kEnabled, buffer), EFI_SUCCESS);
  EXPECT_EQ(buffer, u"Enabled");
}

TEST_F(Strings, AreMeasuredInColumns) {
  EXPECT_EQ(GetStringPixelWidth(u"AB"), 38u);
  // Packed, so that the packages follow one another without gaps. The font package is 8 bytes of
  // header and one 44-byte wide glyph, 52 in all; with the 20-byte list header and the 4-byte end
  // package the list is 76.
  struct [[gnu::packed]] {
    EFI_HII_PACKAGE_LIST_HEADER list{{}, 76};
    EFI_HII_SIMPLE_FONT_PACKAGE_HDR font{{52, EFI_HII_PACKAGE_SIMPLE_FONTS}, 0, 1};
    EFI_WIDE_GLYPH glyph{u'\u4E2D'};
    EFI_HII_PACKAGE_HEADER end{4, EFI_HII_PACKAGE_END};
  } wide_font;
  EFI_HII_HANDLE handle;
  gHiiDatabase->NewPackageList(gHiiDatabase, &wide_font.list, nullptr, &handle);
  // A column is 19 pixels and the wide glyph takes two, so (1 + 2) * 19 = 57.
  EXPECT_EQ(GetStringPixelWidth(u"A\u4E2D"), 57u);
  const uint16_t id = AddStringInAllLanguages(OwnPackage(), u"one\r\nthe longest\r\nthree");
  EXPECT_EQ(GetStringMaxLineColumns(OwnPackage(), id), 11u);
  EXPECT_EQ(GetStringColumns(OwnPackage(), kNoString), 0u);
}

TEST_F(Strings, CarryTheVersionHoweverOftenItIsFilledIn) {
  FillBuildYearStrings();
  // The second run must find its places again in text that is already filled in.
  FillBuildYearStrings();
  EXPECT_EQ(GetOwnText(StringId::kVersionLine), u"Version 2.17.1246. Copyright (C) 2018 TAVO");
  EXPECT_NE(GetHiiString(OwnPackage(), StringId::kSignOn, "fr-FR")->find(u"2018"),
            std::u16string::npos);
}

TEST(WideText, ParsesAndPrintsNumbers) {
  EXPECT_EQ(ParseWideNumber(u"1F", NumberBase::kHexadecimal), 31u);
  // Parsing stops at the first character that is no digit of the base.
  EXPECT_EQ(ParseWideNumber(u"12a", NumberBase::kDecimal), 12u);
  EXPECT_EQ(ParseWideNumber(u"-42", NumberBase::kSignedDecimal), uint64_t(-42));
  // Two digits are a minimum: 7 is padded to 07, and 120 keeps all three.
  EXPECT_EQ(FormatTwoDigits(7) + FormatTwoDigits(120), u"07120");
}

}  // namespace
