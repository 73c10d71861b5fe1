#include "text_ui/browser/controls/ordered_list.h"

#include <algorithm>

#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_index.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

size_t ORDERED_LIST_OBJECT::EntryWidth() const {
  return GetOrderedListValueWidth(record_).value_or(OrderedListElement{}).width;
}

void ORDERED_LIST_OBJECT::SortOrderedItemsByValue() {
  options_ = GetControlOptions(record_);
  Bytes stored(GetControlStorageWidth(record_));
  if (EFI_ERROR(ReadValue(stored))) return;

  auto& options = options_.options;
  const size_t width = EntryWidth();
  for (size_t place = 0; place < std::min(options.size(), stored.size() / width); ++place) {
    uint64_t entry = 0;
    CopyInto(WritableBytesOf(entry), ConstByteSpan(stored).subspan(place * width, width));
    const auto found = std::find_if(options.begin() + place, options.end(),
                                    [&](const auto& option) { return option.value == entry; });
    if (found != options.end()) std::swap(options[place], *found);
  }
}

EFI_STATUS ORDERED_LIST_OBJECT::DrawContents() {
  SortOrderedItemsByValue();
  DrawPrompt(PromptColors());
  const size_t room = SaturatingSub(ValueCells(), column_ + 2);
  for (size_t index = 0; index < std::min(options_.options.size(), height_); ++index) {
    DrawString(ValueColumn(), row_ + index, u'[' + Ellipsize(OptionText(index), room) + u']',
               ValueColors());
  }
  return EFI_SUCCESS;
}

size_t ORDERED_LIST_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  return std::max(FORM_CONTROL_OBJECT::GetControlHeight(frame),
                  CollectVisibleOptions(record_).size());
}

EFI_STATUS ORDERED_LIST_OBJECT::OpenOrStepOption(KeyAction command) {
  if (command != KeyAction::kEnter) return EFI_UNSUPPORTED;
  SortOrderedItemsByValue();
  dragging_ = false;
  OpenList();
  return EFI_SUCCESS;
}

EFI_STATUS ORDERED_LIST_OBJECT::HandleWithListOpen(ACTION_OBJECT& action) {
  const KeyAction command = action.click() ? TrackDrag(action) : action.KeyCommand();
  const EFI_STATUS status = list_->HandleAction(action);
  selected_ = list_->selected();

  if (list_answered_) {
    CloseList();
    CommitOrderedList();
  } else if (command == KeyAction::kPlus || command == KeyAction::kMinus) {
    MoveOrderedItem(command == KeyAction::kPlus);
    return EFI_SUCCESS;
  }
  return status;
}

KeyAction ORDERED_LIST_OBJECT::TrackDrag(const ACTION_OBJECT& action) {
  const CLICK_RECORD& click = *action.click();
  const bool in_list =
      click.row + 1 >= list_->row() && click.row <= list_->row() + list_->height() &&
      click.column >= list_->column() && click.column < list_->column() + list_->width();
  if (action.ClickCommand() != KeyAction::kDrag) {
    dragging_ = false;
  } else if (in_list && click.row == list_->selected_row()) {
    dragging_ = true;
  } else if (in_list && dragging_) {
    return click.row < list_->selected_row() ? KeyAction::kPlus : KeyAction::kMinus;
  }
  return KeyAction::kNone;
}

void ORDERED_LIST_OBJECT::MoveOrderedItem(bool up) {
  auto& options = options_.options;
  if (up ? selected_ == 0 : selected_ + 1 >= options.size()) return;
  const size_t other = up ? selected_ - 1 : selected_ + 1;
  std::swap(options[selected_], options[other]);
  selected_ = other;

  list_->SetOptions(options);
  list_->Select(selected_);
  list_->Draw();
}

void ORDERED_LIST_OBJECT::CommitOrderedList() {
  const auto& options = options_.options;
  Bytes packed(GetControlStorageWidth(record_));
  const size_t width = EntryWidth();
  const size_t count = std::min(options.size(), packed.size() / width);
  if (count == 0) return;
  gOrderedListEntryCount = count;

  if (IsOrderView(record_.variable_index)) {
    // The cached orders take one entry at a time, and move it to the place given.
    SaveOldQuestionValue(nullptr);
    for (size_t place = 0; place < count; ++place) {
      const auto entry = static_cast<uint16_t>(options[place].value);
      OnValueChanged(record_, GetIfrVarOffset(record_) + place * sizeof(entry), BytesOf(entry));
    }
    NotifyDriver();
    return;
  }

  for (size_t place = 0; place < count; ++place) {
    CopyInto(ByteSpan(packed).subspan(place * width, width), BytesOf(options[place].value));
  }
  ChangeValue(packed);
}
