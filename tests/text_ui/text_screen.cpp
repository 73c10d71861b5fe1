/*
 * Brings up a simulated text screen for tests and reads back what it shows. The constructor
 * registers the string and glyph packages, sets up the languages and the key code protocol, and
 * then allocates, lays out and flushes the screen buffers. A test hands its dialog to Show and
 * afterwards reads cells through TextAt.
 */
#include "tests/text_ui/text_screen.h"

#include <fstream>
#include <iterator>

#include "board/console/keyboard.h"
#include "board/setup/languages.h"
#include "platform/protocol.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "support/text.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_mode.h"

namespace {

constexpr EFI_GUID kFontListGuid = "0B8E5C52-7F14-4D69-8A3B-C5D2917E46F0"_guid;

// Packed because the lengths describe raw bytes: padding between the members would put the next
// header where the lengths do not point.
struct [[gnu::packed]] WideGlyphPackageList {
  EFI_HII_PACKAGE_LIST_HEADER list{kFontListGuid, sizeof(*this)};
  EFI_HII_SIMPLE_FONT_PACKAGE_HDR font{
      {sizeof(font) + sizeof(glyph), EFI_HII_PACKAGE_SIMPLE_FONTS}, 0, 1};
  EFI_WIDE_GLYPH glyph{u'日', EFI_GLYPH_WIDE};
  EFI_HII_PACKAGE_HEADER end{sizeof(end), EFI_HII_PACKAGE_END};
};

EFI_HII_HANDLE RegisterPackages(const void* list) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE handle = nullptr;
  EXPECT_EQ(database->NewPackageList(
                database, static_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list), nullptr, &handle),
            EFI_SUCCESS);
  return handle;
}

}  // namespace

TextScreen::TextScreen() {
  std::ifstream file(DRIVER_STRINGS, std::ios::binary);
  gEngineHiiHandle = RegisterPackages(Bytes(std::istreambuf_iterator<char>(file), {}).data());
  const WideGlyphPackageList font;
  RegisterPackages(&font);
  board::PublishLanguages();
  gLanguageList = {{"en-US"}, {"de-DE"}};
  board::InstallKeyCodeProtocol();

  AllocateScreenBuffers();
  SetScreenLayout();
  MarkScreenDirty();
  FlushScreenBuffer();
}

uint16_t TextScreen::AddString(std::u16string_view text) {
  return SetHiiString(gEngineHiiHandle, 0, "en-US", text);
}

std::string TextScreen::TextAt(size_t column, size_t row, size_t cells) {
  std::u16string text;
  for (size_t cell = column; cell < std::min(column + cells, console().columns()); ++cell) {
    // A cell that holds character 0 adds nothing, so the text can be shorter than the range of
    // cells.
    if (const char16_t character = console().At(cell, row).character) text += character;
  }
  // On a blank range find_last_not_of returns npos, and npos + 1 is 0, so the result is empty.
  return ToUtf8(text.substr(0, text.find_last_not_of(u' ') + 1));
}

void TextScreen::Show(std::function<void()> dialog) {
  Start(std::move(dialog));
  RunFor(kSettleTime);
}
