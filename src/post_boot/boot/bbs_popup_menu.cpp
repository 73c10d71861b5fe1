// The boot menu in its plainest form, which needs nothing but the text console.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/screen/text_console.h"
#include "setup_core/hooks/hooks.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"
#include "text_ui/screen/text_mode.h"

namespace {

constexpr size_t kBoxColumn = 17;
constexpr size_t kBoxWidth = 35;
constexpr size_t kTitleBoxRow = 7;
constexpr size_t kListBoxRow = 9;
constexpr size_t kTitleColumn = 30;
constexpr size_t kItemColumn = 20;
constexpr size_t kFirstItemRow = kListBoxRow + 1;
constexpr size_t kMarkColumn = 50;
constexpr size_t kMaxVisibleItems = 8;
constexpr size_t kMaxNameCells = 28;

std::vector<std::u16string> FormatBbsMenuItems() {
  std::vector<std::u16string> names;
  names.reserve(gBootMenuItems.size());
  for (const BOOT_MENU_ITEM& item : gBootMenuItems) {
    names.push_back(Ellipsize(item.name, kMaxNameCells));
  }
  return names;
}

class BbsMenu {
 public:
  size_t highlighted() const { return highlighted_; }

  void MoveUp() {
    if (highlighted_ == 0) return;
    MoveBbsMenuHighlight(highlighted_ - 1);
    if (highlighted_ < first_) ScrollBbsMenuUp();
  }

  void MoveDown() {
    if (highlighted_ + 1 >= count_) return;
    MoveBbsMenuHighlight(highlighted_ + 1);
    if (highlighted_ >= first_ + kMaxVisibleItems) ScrollBbsMenuDown();
  }

  void Draw() const {
    DrawFrames();
    for (size_t line = 0; line < visible_; ++line) {
      DrawString(kItemColumn, kFirstItemRow + line, names_[first_ + line],
                 first_ + line == highlighted_ ? TextAttribute::kSelected : TextAttribute::kPlain);
    }
    DrawBbsMenuScrollMarks();
    MarkRowsDirty(kTitleBoxRow, kFirstItemRow + visible_);
    FlushScreenBuffer();
    gST->ConOut->SetCursorPosition(gST->ConOut, kItemColumn, kFirstItemRow + highlighted_ - first_);
  }

 private:
  static void PutMark(char16_t glyph, size_t column, size_t row) {
    DrawRepeated(column, row, glyph, 1, TextAttribute::kWhite);
  }

  void MoveBbsMenuHighlight(size_t index) { highlighted_ = index; }
  void ScrollBbsMenuUp() { --first_; }
  void ScrollBbsMenuDown() { ++first_; }

  void DrawFrames() const {
    FillTextRect(kBoxColumn, kListBoxRow, kBoxWidth, visible_ + 2, TextAttribute::kPlain);
    DrawString(kTitleColumn, kTitleBoxRow + 1, u"BBS MENU", TextAttribute::kWhite);
    DrawFrameBorder(kBoxColumn, kTitleBoxRow, kBoxWidth, kListBoxRow - kTitleBoxRow + 1);
    DrawFrameBorder(kBoxColumn, kListBoxRow, kBoxWidth, visible_ + 2);
    PutMark(Glyph::kLeftTee, kBoxColumn, kListBoxRow);
    PutMark(Glyph::kRightTee, kBoxColumn + kBoxWidth - 1, kListBoxRow);
  }

  // Marks on the frame tell that the window hides items above or below it.
  void DrawBbsMenuScrollMarks() const {
    if (first_ > 0) PutMark(Glyph::kUpTriangle, kMarkColumn, kFirstItemRow);
    if (first_ + visible_ < count_) {
      PutMark(Glyph::kDownTriangle, kMarkColumn, kFirstItemRow + visible_ - 1);
    }
  }

  const std::vector<std::u16string> names_ = FormatBbsMenuItems();
  const size_t count_ = gBootMenuItems.size();
  const size_t visible_ = std::min(count_, kMaxVisibleItems);
  size_t first_ = 0;
  size_t highlighted_ = 0;
};

EFI_INPUT_KEY WaitForKey() {
  EFI_INPUT_KEY key{};
  do {
    size_t signalled = 0;
    gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &signalled);
  } while (EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &key)));
  return key;
}

}  // namespace

void ShowBbsPopupMenu() {
  if (!gST->ConOut || !gST->ConIn) return;
  SetTextModeForScreenSize();
  ClearGraphicsScreen();
  BlankTextScreen();

  for (BbsMenu menu;;) {
    menu.Draw();
    const EFI_INPUT_KEY key = WaitForKey();
    if (key.ScanCode == SCAN_UP) menu.MoveUp();
    if (key.ScanCode == SCAN_DOWN) menu.MoveDown();
    if (key.ScanCode == SCAN_ESC) {
      SelectPowerOnItem();
      return RaiseProceedToBootHook();
    }
    if (key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      SelectBootMenuItem(static_cast<uint16_t>(menu.highlighted()));
      return;
    }
  }
}
