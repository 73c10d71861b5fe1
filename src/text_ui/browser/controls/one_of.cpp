#include "text_ui/browser/controls/one_of.h"

#include <algorithm>

#include "setup_core/boot/load_options.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "setup_core/variables/variable_index.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/host.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr size_t kListMargins = 5;

// The entry that, stored in this row of the boot or driver order, changes places with the row above
// or below. Disabled entries neither move nor are passed.
std::optional<uint16_t> NeighbourInOrder(const CONTROL_RECORD& row, bool up) {
  const bool boot = row.variable_index == kBootOrderVariable;
  const uint16_t marker = boot ? gBootOrderDisabledMarker : gDriverOrderDisabledMarker;
  const std::vector<uint16_t> order = DecodeOrder(CopyVariableCacheEntry(row.variable_index));
  const size_t count = std::min(order.size(), (boot ? gBootOptions : gDriverOptions).size());
  const size_t place = GetIfrVarOffset(row) / sizeof(uint16_t);
  if (place >= count) return std::nullopt;

  const size_t other = up ? SaturatingSub(place, 1) : std::min(place + 1, count - 1);
  return order[place] == marker || order[other] == marker ? order[place] : order[other];
}

}  // namespace

size_t ONE_OF_OBJECT::StorageWidth() const {
  return std::min(GetIfrStorageWidth(record_.opcode), sizeof(uint64_t));
}

std::optional<uint64_t> ONE_OF_OBJECT::ReadNumber(bool use_defaults) const {
  uint64_t value = 0;
  if (EFI_ERROR(ReadValue(WritableBytesOf(value).first(StorageWidth()), use_defaults))) return {};
  return value;
}

std::optional<size_t> ONE_OF_OBJECT::FindOption(std::optional<uint64_t> value) const {
  for (size_t index = 0; index < options_.options.size(); ++index) {
    if (options_.options[index].value == value) return index;
  }
  return std::nullopt;
}

std::u16string ONE_OF_OBJECT::OptionText(size_t index) const {
  if (index >= options_.options.size()) return {};
  return GetHiiText(options_.hii_handle, options_.options[index].string_id);
}

void ONE_OF_OBJECT::SelectCurrentOption() {
  options_ = GetControlOptions(record_);
  const auto& options = options_.options;
  const std::optional<uint64_t> stored = ReadNumber(/*use_defaults=*/false);
  const std::optional<size_t> current = FindOption(stored);
  selected_ = current.value_or(0);

  const bool is_order = record_.variable_index == kBootOrderVariable ||
                        record_.variable_index == kDriverOrderVariable;
  if (current || !stored || is_order || options.empty()) return;
  if (record_.value_width != 0 && StoreQuietly(FindOption(ReadNumber(/*use_defaults=*/true)))) {
    return;
  }
  const auto smallest =
      std::min_element(options.begin(), options.end(),
                       [](const auto& a, const auto& b) { return a.value < b.value; });
  StoreQuietly(smallest - options.begin());
}

// Selects and stores an option without telling the driver.
bool ONE_OF_OBJECT::StoreQuietly(std::optional<size_t> option) {
  if (!option) return false;
  selected_ = *option;
  return !EFI_ERROR(SetVariableValue(record_.variable_index, GetIfrVarOffset(record_),
                                     StorageWidth(), &options_.options[selected_].value));
}

EFI_STATUS ONE_OF_OBJECT::Draw() { return list_ ? list_->Draw() : FORM_CONTROL_OBJECT::Draw(); }

EFI_STATUS ONE_OF_OBJECT::DrawContents() {
  SelectCurrentOption();
  DrawPrompt(PromptColors());

  std::u16string text = OptionText(selected_);
  if (height_ == 1) text = Ellipsize(text, SaturatingSub(ValueCells(), 2));
  DrawRepeated(ValueColumn(), row_, u' ', ValueCells(), colors_.foreground | colors_.background);
  DrawText(ValueColumn(), ValueCells(), u'[' + text + u']', ValueColors());
  return EFI_SUCCESS;
}

void ONE_OF_OBJECT::FindCurrentOption() {
  selected_ = FindOption(ReadNumber(/*use_defaults=*/false)).value_or(0);
}

size_t ONE_OF_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  options_ = GetControlOptions(record_);
  FindCurrentOption();
  return std::max(FORM_CONTROL_OBJECT::GetControlHeight(frame),
                  CountRows(u'[' + OptionText(selected_) + u']', ValueCells(frame)));
}

EFI_STATUS ONE_OF_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return RefreshValueWhenDue();
  if (is_read_only() || !focused_) return EFI_UNSUPPORTED;
  return list_ ? HandleWithListOpen(action) : OpenOrStepOption(CommandOf(action));
}

EFI_STATUS ONE_OF_OBJECT::HandleWithListOpen(ACTION_OBJECT& action) {
  const EFI_STATUS status = list_->HandleAction(action);
  if (!list_answered_) return status;
  CloseList();
  if (list_choice_ && *list_choice_ != selected_) CommitOptionChange(*list_choice_);
  return status;
}

EFI_STATUS ONE_OF_OBJECT::OpenOrStepOption(KeyAction command) {
  const bool up = command == KeyAction::kPlus;
  if (command != KeyAction::kEnter && !up && command != KeyAction::kMinus) return EFI_UNSUPPORTED;

  SelectCurrentOption();
  const size_t count = options_.options.size();
  if (command == KeyAction::kEnter) {
    OpenList();
  } else if (IsOrderView(record_.variable_index)) {
    MoveOrderEntry(up);
  } else if (count != 0) {
    CommitOptionChange((selected_ + (up ? 1 : count - 1)) % count);
  }
  return EFI_SUCCESS;
}

void ONE_OF_OBJECT::OpenList() {
  auto list = std::make_unique<LIST_POPUP_OBJECT>();
  if (EFI_ERROR(list->Initialize(record_))) return;
  list->SetDimensions(std::min(list->width(), gScreenColumns - kListMargins), list->height());
  list->SetOptions(options_.options);
  list->Select(selected_);
  list->SetCallback([this](std::optional<size_t> choice) {
    list_answered_ = true;
    list_choice_ = choice;
  });
  list->Draw();

  list_ = std::move(list);
  list_answered_ = false;
  editing_ = true;
}

void ONE_OF_OBJECT::CloseList() {
  list_.reset();
  editing_ = false;
}

void ONE_OF_OBJECT::CommitOptionChange(size_t option) {
  selected_ = option;
  const uint64_t value = options_.options[option].value;
  ChangeValue(BytesOf(value).first(StorageWidth()));
}

void ONE_OF_OBJECT::MoveOrderEntry(bool up) {
  const std::optional<uint16_t> entry = record_.variable_index == kLegacyOrderVariable
                                            ? text_host::GetLegacyOrderControlValue(record_, up)
                                            : NeighbourInOrder(record_, up);
  if (entry) OnValueChanged(record_, GetIfrVarOffset(record_), BytesOf(*entry));
}
