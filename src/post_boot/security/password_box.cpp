#include "post_boot/security/password_box.h"

#include <algorithm>
#include <string>

#include "platform/hardware.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/services/external_ui.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "support/text.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"
#include "text_ui/screen/text_mode.h"

namespace {

constexpr uint8_t kBoxColours = TextAttribute::kWhite | TextAttribute::kOnBlue;
constexpr uint8_t kEntryColours = TextAttribute::kBlue | TextAttribute::kOnLightGrey;

constexpr size_t kEntryPadding = 4;
constexpr size_t kTitlePadding = 6;
constexpr size_t kRowsBesideTitle = 4;
constexpr size_t kScreenMargins = 2;

void PrepareTextScreen() {
  SwitchConsoleToText();
  if (!gST->ConOut) {
    SetTextGrid(QueryConsoleGrid());
  } else if (QueryConsoleGrid() != TextGrid{gScreenColumns, gScreenRows}) {
    SetTextModeForScreenSize();
  }
  ClearGraphicsScreen();
  InvalidateShadowScreen();
  FlushScreenBuffer();
}

void ShowRows(size_t first, size_t last) {
  MarkRowsDirty(first, last);
  FlushScreenBuffer();
}

// These prompts run in notifications too, where nothing may wait for an event.
KEY_CODE_DATA WaitForKey() {
  for (;; CpuPause()) {
    if (const auto key = ReadPostKey()) return *key;
  }
}

}  // namespace

PasswordBox::PasswordBox(uint16_t title_id, size_t width) : width_(width) {
  if (HasExternalSetupUi()) {
    gExternalSetupUi->DrawPasswordBox(title_id, width, &column_, &row_);
    return;
  }
  PrepareTextScreen();

  const std::u16string title = GetOwnText(title_id);
  const size_t wanted = std::max(width + kEntryPadding, TextCells(title) + kTitlePadding);
  const size_t box_width = std::min(wanted, gScreenColumns - kScreenMargins);
  const size_t title_lines = (wanted + box_width - 1) / box_width;
  const size_t height = title_lines + kRowsBesideTitle;
  const size_t top = (gScreenRows - (1 + kRowsBesideTitle)) / 2;
  const size_t left = (gScreenColumns - box_width - kScreenMargins) / 2;

  FillTextRect(left, top, box_width, height, kBoxColours);
  DrawFrameBorder(left, top, box_width, height);
  DrawWrappedString(left + 2, top, box_width - 3, title_lines, title, TextAttribute::kKeep);
  column_ = left + 2;
  row_ = top + title_lines + 1;
  ShowRows(top, top + height);
}

EFI_STATUS PasswordBox::ReadPasswordEntry(TypedText& text) const {
  text.Assign({});
  if (HasExternalSetupUi()) {
    return gExternalSetupUi->ReadPassword(text.data(), text.max_length(), column_, row_, 0);
  }

  const EFI_STATUS status = EditUntilDone(text);
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, false);
  return status;
}

EFI_STATUS PasswordBox::EditUntilDone(TypedText& text) const {
  for (;;) {
    DrawEntry(text);
    const auto [scan_code, character] = WaitForKey().Key;
    if (character == CHAR_CARRIAGE_RETURN) {
      if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
      return EFI_SUCCESS;
    }
    if (scan_code == SCAN_ESC) {
      text.Assign({});
      return EFI_ABORTED;
    }
    if (scan_code == SCAN_NULL && character == CHAR_NULL) RaiseKeyRejectedHook();
    if (character == CHAR_BACKSPACE) text.RemoveLast();
    if (IsPrintableAscii(character)) text.Append(character);
  }
}

void PasswordBox::DrawEntry(const TypedText& text) const {
  FillTextRect(column_, row_, text.max_length(), 1, kEntryColours);
  DrawRepeated(column_, row_, u'*', text.size(), TextAttribute::kKeep);
  ShowRows(row_, row_);
  if (auto* console = gST->ConOut) {
    console->SetCursorPosition(console, column_ + std::min(text.size(), text.max_length() - 1),
                               row_);
    console->EnableCursor(console, true);
  }
}

void PasswordBox::RedrawPasswordEntry(uint16_t message_id, size_t row, bool wait) const {
  if (HasExternalSetupUi()) {
    return gExternalSetupUi->ShowPasswordMessage(width_, message_id, column_, row, wait);
  }
  FillTextRect(column_, row, width_, 1, kBoxColours);
  DrawString(column_, row, CutToCells(GetOwnText(message_id), width_), TextAttribute::kKeep);
  ShowRows(row, row);
  if (!wait) return;

  while (WaitForKey().Key.UnicodeChar != CHAR_CARRIAGE_RETURN) {
  }
  FillTextRect(column_, row, width_, 1, kBoxColours);
  ShowRows(row, row);
}
