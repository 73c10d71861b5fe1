#include "text_ui/dialogs/list_popup.h"

#include <algorithm>

#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/string_width.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "text_ui/input/key_input.h"
#include "text_ui/screen/ansi_escape.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/text_layout.h"

namespace {

// What the screen keeps free beside the widest item or title, and above and below the list.
constexpr size_t kItemMargins = 6;
constexpr size_t kTitleMargins = 9;
constexpr size_t kVerticalMargins = 10;

constexpr size_t kItemPadding = 4;
constexpr size_t kTitlePadding = 7;
constexpr size_t kFooterPadding = 4;

bool IsNeverShown(const POST_MENU_ITEM& item) {
  return item.kind == PostMenuItemKind::kHidden || item.kind == PostMenuItemKind::kExitKey;
}

bool AnswersToKey(const POST_MENU_ITEM& item, const KEY_CODE_DATA& key) {
  if (item.kind == PostMenuItemKind::kDisabled || item.kind == PostMenuItemKind::kExitKey) {
    return false;
  }
  return item.key != POST_KEY{} &&
         MatchKey(key, item.key.scan_code, item.key.character, item.key.shift_state);
}

}  // namespace

EFI_STATUS LIST_POPUP_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = POPUP_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;

  const ControlOptions options = GetControlOptions(record);
  strings_ = options.hii_handle;
  items_.clear();
  for (const auto& option : options.options) items_.push_back({.string_id = option.string_id});

  Arrange(GetIfrPromptId(record.opcode), record.hii_handle);
  if (title_ && record.kind == CONTROL_KIND_ONE_OF) title_ = StripAnsiEscapes(*title_);
  return EFI_SUCCESS;
}

void LIST_POPUP_OBJECT::SetOptions(std::span<const ControlOption> options) {
  for (size_t index = 0; index < std::min(items_.size(), options.size()); ++index) {
    items_[index].string_id = options[index].string_id;
  }
}

void LIST_POPUP_OBJECT::SetItems(const LIST_POPUP_DESCRIPTION& description) {
  boxed_layout_ = true;
  strings_ = description.strings;
  items_.assign(description.items.begin(), description.items.end());
  hidden_count_ = std::min(description.hidden_count, items_.size());
  footer_.reset();
  if (description.footer_id != 0) footer_ = GetHiiString(strings_, description.footer_id);
  Arrange(description.title_id, strings_);
}

void LIST_POPUP_OBJECT::Arrange(uint16_t title_id, EFI_HII_HANDLE title_strings) {
  width_ = 0;
  for (const POST_MENU_ITEM& item : items_) {
    if (!IsNeverShown(item)) width_ = std::max(width_, GetStringColumns(strings_, item.string_id));
  }

  title_.reset();
  if (title_id != 0) title_ = GetHiiString(title_strings, title_id);
  if (title_) {
    title_->resize(CountCharsThatFit(*title_, gScreenColumns - kTitleMargins));
    width_ = std::max(width_, TextCells(*title_) + kTitlePadding);
  }
  if (footer_) {
    for (const auto line : SplitLines(*footer_)) {
      width_ = std::max(width_, TextCells(line) + kFooterPadding);
    }
  }
  width_ = std::min(width_, gScreenColumns - kItemMargins) + kItemPadding;

  height_ = std::min(ShownCount() + 2, gScreenRows - kVerticalMargins);
  if (ShownCount() > VisibleRows()) ++width_;

  selected_ = 0;
  first_visible_ = 0;
  UseSchemeColors();
  SaveScreen();
}

EFI_STATUS LIST_POPUP_OBJECT::Draw() {
  POPUP_OBJECT::Draw();
  const bool scrolls = ShownCount() > VisibleRows();
  if (scrolls) {
    ScrollToSelection();
    DrawScrollBar();
  }
  for (size_t line = 0; line < VisibleRows(); ++line) DrawItem(first_visible_ + line, scrolls);
  return EFI_SUCCESS;
}

void LIST_POPUP_OBJECT::ScrollToSelection() {
  const size_t selected = std::min(selected_, ShownCount() - 1);
  const size_t after_window = first_visible_ + VisibleRows();
  // A jump puts the selection at the top, where the rest of the list fills the window from there.
  const bool jumped = selected > after_window && selected + VisibleRows() <= ShownCount();
  if (selected < first_visible_ || jumped) {
    first_visible_ = selected;
  } else if (selected >= after_window) {
    first_visible_ = selected + 1 - VisibleRows();
  }
}

void LIST_POPUP_OBJECT::DrawScrollBar() const {
  const size_t rows = VisibleRows();
  const size_t thumb_start = 1 + rows * first_visible_ / ShownCount();
  const size_t thumb_end = 1 + rows * (first_visible_ + rows - 1) / ShownCount();
  for (size_t line = 0; line < rows; ++line) {
    char16_t glyph =
        line >= thumb_start && line < thumb_end ? Glyph::kFullBlock : Glyph::kLightShade;
    if (line == 0) glyph = Glyph::kUpTriangle;
    if (line == rows - 1) glyph = Glyph::kDownTriangle;
    DrawRepeated(column_ + width_ - 2, row_ + 1 + line, glyph, 1, attribute());
  }
}

void LIST_POPUP_OBJECT::DrawItem(size_t index, bool beside_scroll_bar) const {
  const POST_MENU_ITEM& item = items_[index];
  const size_t row = row_ + 1 + index - first_visible_;

  if (is_menu() && item.string_id == kPostMenuSeparator) {
    if (!border_) return;
    if (!beside_scroll_bar) return DrawFrameSeparator(column_, row, width_);
    DrawString(column_, row, Glyph::kLeftTee + std::u16string(width_ - 4, Glyph::kHorizontal),
               TextAttribute::kKeep);
    return;
  }

  uint8_t colors = index == selected_ ? TextAttribute::kSelected : attribute();
  if (item.kind == PostMenuItemKind::kDisabled) colors = background_ | TextAttribute::kLightGrey;
  const std::u16string text = GetHiiText(strings_, item.string_id);
  const size_t room = width_ - kItemPadding - (beside_scroll_bar ? 1 : 0);
  DrawString(column_ + 2, row, CutToCells(text, room), colors);
}

EFI_STATUS LIST_POPUP_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (!action.key()) return EFI_UNSUPPORTED;
  const size_t page = SaturatingSub(VisibleRows(), 1);

  switch (const KeyAction command = action.KeyCommand()) {
    case KeyAction::kUp:
    case KeyAction::kDown:
      MoveSelection(command == KeyAction::kUp);
      break;
    case KeyAction::kPageUp:
      if (!is_menu()) Select(SaturatingSub(selected_, page));
      break;
    case KeyAction::kPageDown:
      if (!is_menu()) Select(std::min(selected_ + page, SaturatingSub(items_.size(), 1)));
      break;
    case KeyAction::kEnter:
      Report(items_.empty() ? std::nullopt : std::optional(selected_));
      break;
    case KeyAction::kEscape:
      Report(std::nullopt);
      break;
    default:
      TryItemKeys(*action.key());
      break;
  }
  return EFI_SUCCESS;
}

bool LIST_POPUP_OBJECT::IsSelectable(const POST_MENU_ITEM& item) const {
  if (!is_menu()) return true;
  return item.string_id != kPostMenuSeparator && item.kind != PostMenuItemKind::kDisabled &&
         !IsNeverShown(item);
}

void LIST_POPUP_OBJECT::MoveSelection(bool up) {
  const size_t count = ShownCount();
  size_t index = selected_;
  for (size_t tried = 0; tried < count; ++tried) {
    if (up) {
      index = (index == 0 ? count : std::min(index, count)) - 1;
    } else {
      index = index + 1 < count ? index + 1 : 0;
    }
    if (IsSelectable(items_[index])) return Select(index);
  }
}

void LIST_POPUP_OBJECT::TryItemKeys(const KEY_CODE_DATA& key) {
  for (size_t distance = 0; distance < items_.size(); ++distance) {
    const size_t index = (selected_ + distance) % items_.size();
    if (!AnswersToKey(items_[index], key)) continue;
    if (items_[index].kind != PostMenuItemKind::kHidden) selected_ = index;
    return Report(index);
  }
}

void LIST_POPUP_OBJECT::Report(std::optional<size_t> index) const {
  if (callback_) callback_(index);
}
