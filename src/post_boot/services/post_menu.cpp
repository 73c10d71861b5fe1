#include "post_boot/services/post_menu.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "setup_core/hii/hii_strings.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/dialogs/list_popup.h"
#include "text_ui/input/key_input.h"
#include "text_ui/post_state.h"

namespace {

bool IsShown(const POST_MENU_ITEM& item) {
  return item.kind == PostMenuItemKind::kNormal || item.kind == PostMenuItemKind::kDisabled;
}

// One showing of the caller's items, those that are only reached by their keys last.
class MenuPopup : public LIST_POPUP_OBJECT {
 public:
  MenuPopup(LIST_POPUP_DESCRIPTION description, std::span<const POST_MENU_ITEM> items) {
    AddItems(items, /*shown=*/true);
    shown_count_ = rows_.size();
    AddItems(items, /*shown=*/false);

    description.items = rows_;
    description.hidden_count = rows_.size() - shown_count_;
    SetItems(description);
    SetCallback([this](std::optional<size_t> row) { OnPostMenuItem(row); });
  }

  bool empty() const { return shown_count_ == 0; }
  size_t highlighted_item() const { return item_of_row_[selected()]; }

  // For an item that cannot be highlighted, takes the first that can or, `onwards`, the next.
  void Highlight(size_t item, bool onwards) {
    size_t start = std::ranges::find(item_of_row_, item) - item_of_row_.begin();
    if (start >= shown_count_ || (!onwards && !CanHighlight(start))) start = 0;
    for (size_t distance = 0; distance < shown_count_; ++distance) {
      const size_t row = (start + distance) % shown_count_;
      if (CanHighlight(row)) return Select(row);
    }
  }

  // The caller's index of the item chosen; nothing when the menu was left without one.
  std::optional<size_t> Run() {
    RunDialog(*this, [this] { return finished_; });
    return chosen_;
  }

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override {
    if (IsExitKey(action) || IsClickAway(action)) finished_ = true;
    return finished_ ? EFI_SUCCESS : LIST_POPUP_OBJECT::HandleAction(action);
  }

 private:
  void AddItems(std::span<const POST_MENU_ITEM> items, bool shown) {
    for (size_t index = 0; index < items.size(); ++index) {
      POST_MENU_ITEM item = items[index];
      if (item.string_id == kPostMenuNotOffered) item.kind = PostMenuItemKind::kHidden;
      if (IsShown(item) != shown) continue;
      rows_.push_back(item);
      item_of_row_.push_back(index);
    }
  }

  bool CanHighlight(size_t row) const {
    return rows_[row].kind == PostMenuItemKind::kNormal &&
           rows_[row].string_id != kPostMenuSeparator;
  }

  bool IsExitKey(const ACTION_OBJECT& action) const {
    return action.key() && std::ranges::any_of(rows_, [&](const POST_MENU_ITEM& item) {
             return item.kind == PostMenuItemKind::kExitKey &&
                    MatchKey(*action.key(), item.key.scan_code, item.key.character,
                             item.key.shift_state);
           });
  }

  bool IsClickAway(const ACTION_OBJECT& action) const {
    if (gPostState != PostState::kInSetup || !action.click()) return false;
    const KeyAction command = action.ClickCommand();
    return !Contains(*action.click()) &&
           (command == KeyAction::kEscape || command == KeyAction::kPress);
  }

  void OnPostMenuItem(std::optional<size_t> row) {
    if (row && *row < shown_count_ && !CanHighlight(*row)) return;
    if (row) chosen_ = item_of_row_[*row];
    finished_ = true;
  }

  std::vector<POST_MENU_ITEM> rows_;
  std::vector<size_t> item_of_row_;
  size_t shown_count_ = 0;
  std::optional<size_t> chosen_;
  bool finished_ = false;
};

}  // namespace

EFI_STATUS RunPostMenu(void* strings, uint16_t title_id, uint16_t help_id, POST_MENU_ITEM* items,
                       uint16_t item_count, uint16_t* selected) {
  if (!items || !selected) return EFI_INVALID_PARAMETER;
  LIST_POPUP_DESCRIPTION description;
  description.strings = strings ? strings : gEngineHiiHandle;
  description.title_id = title_id == kPostMenuNoTitle ? 0 : title_id;
  description.footer_id = help_id;
  RequestBrowserPageRedraw();

  // A callback may change any item and the title's text, so the menu is built anew after each.
  for (bool rebuilt = false;; rebuilt = true) {
    MenuPopup menu(description, {items, item_count});
    if (menu.empty()) return EFI_UNSUPPORTED;
    menu.Highlight(*selected, rebuilt);

    const std::optional<size_t> chosen = menu.Run();
    *selected = menu.highlighted_item();
    if (!chosen) return EFI_ABORTED;

    const POST_MENU_ITEM& item = items[*chosen];
    if (!item.callback) {
      *selected = *chosen;
      return EFI_SUCCESS;
    }
    item.callback(item.context);
  }
}
