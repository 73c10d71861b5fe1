#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/protocols/post_service.h"
#include "setup_core/controls/control_options.h"
#include "text_ui/dialogs/popup.h"

struct LIST_POPUP_DESCRIPTION {
  EFI_HII_HANDLE strings = nullptr;
  uint16_t title_id = 0;   // 0 for none
  uint16_t footer_id = 0;  // 0 for none
  std::span<const POST_MENU_ITEM> items;
  size_t hidden_count = 0;  // the last items, which only their keys reach
};

// A list to choose from: the options of a question, or a menu with keys, separators and disabled
// items. The screen under it comes back when it is destroyed.
class LIST_POPUP_OBJECT : public POPUP_OBJECT {
 public:
  // Gets the index of the chosen item, and nothing for Esc or when there is nothing to choose.
  using Callback = std::function<void(std::optional<size_t> index)>;

  // Lists the options of a one-of, checkbox or ordered-list question under its prompt.
  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  // Replaces those options, as when they are put in another order.
  void SetOptions(std::span<const ControlOption> options);

  // Makes the list a menu, or fills it anew. The items are copied; the first is selected.
  void SetItems(const LIST_POPUP_DESCRIPTION& description);

  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // An index beyond the list selects the first item.
  void Select(size_t index) { selected_ = index < items_.size() ? index : 0; }
  size_t selected() const { return selected_; }
  // The screen row of the selected item, as of the last Draw.
  size_t selected_row() const { return row_ + 1 + selected_ - first_visible_; }

  EFI_STATUS Draw() override;
  // Consumes every key, but no click or timer action. The caller redraws.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  bool is_menu() const { return boxed_layout_; }
  size_t ShownCount() const { return items_.size() - hidden_count_; }
  size_t VisibleRows() const { return height_ - 2; }
  bool IsSelectable(const POST_MENU_ITEM& item) const;

  void Arrange(uint16_t title_id, EFI_HII_HANDLE title_strings);
  void ScrollToSelection();
  void DrawScrollBar() const;
  void DrawItem(size_t index, bool beside_scroll_bar) const;
  void MoveSelection(bool up);
  void TryItemKeys(const KEY_CODE_DATA& key);
  void Report(std::optional<size_t> index) const;

  Callback callback_;
  EFI_HII_HANDLE strings_ = nullptr;
  std::vector<POST_MENU_ITEM> items_;
  size_t hidden_count_ = 0;
  size_t selected_ = 0;
  size_t first_visible_ = 0;
};
