#include "front_end/forms/control_values.h"

#include <algorithm>

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/advanced_mode/form_set_changes.h"
#include "front_end/dialogs/list_popup.h"
#include "front_end/display_language.h"
#include "front_end/forms/control_item.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "post_boot/options/save_options.h"
#include "resources/pages/form_page.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/date_time_value.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/variables/variable_cache.h"
#include "support/bytes.h"

namespace {

// The second text of a text statement.
class TextValueItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  std::optional<ItemValue> GetItemText() override {
    const auto id = IfrField<uint16_t>(record().opcode, ifr_offset::kTextTwo);
    return ItemValue::Text(id == 0 ? u"" : GetHiiText(record().hii_handle, id));
  }
};

// What an entry of a list reports of itself.
class ReportedValueItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  std::optional<ItemValue> GetItemText() override {
    return ItemValue::Text(mirror().value.value_or(u""));
  }
};

// Stores what the user entered and tells the driver, which may refuse or alter it.
void ChangeStoredValue(const CONTROL_RECORD& control, ConstByteSpan value) {
  SaveOldQuestionValue(&control);
  EFI_STATUS status = SetVariableValue(control.variable_index, GetIfrVarOffset(control),
                                       value.size(), value.data());
  NoteUserChange(control);
  if (control.is_interactive()) {
    status = InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
  }
  // EFI_NOT_FOUND leaves the new value stored, so it needs the reset no less.
  const bool is_stored = !EFI_ERROR(status) || status == EFI_NOT_FOUND;
  if (is_stored && control.has_flag(kControlResetRequired)) gResetNeeded = true;
}

// A value that lies in a setup variable.
class StoredValueItem : public ControlItem {
 public:
  using ControlItem::ControlItem;

  bool IsFocusable() const override { return !record().has_flag(kControlReadOnly); }

 protected:
  size_t Width() const { return GetIfrStorageWidth(record().opcode); }

  ValueData Load(bool from_defaults = false) const {
    ValueData value(Width());
    GetVariableValue(record().variable_index, GetIfrVarOffset(record()), value.size(), value.data(),
                     from_defaults);
    return value;
  }

  // The value is cut, or filled with zeros, to the control's width.
  EFI_STATUS Store(ValueData value) const {
    value.resize(Width());
    return SetVariableValue(record().variable_index, GetIfrVarOffset(record()), value.size(),
                            value.data());
  }

  void Change(ValueData value) const {
    value.resize(Width());
    ChangeStoredValue(record(), value);
    if (node()) node()->Raise(UpdateLevel::kConfigure);
  }
};

class CheckboxItem final : public StoredValueItem {
 public:
  using StoredValueItem::StoredValueItem;

  std::optional<ItemValue> GetItemText() override { return ItemValue{ValueType::kBoolean, Load()}; }

  void OnActivated(const void* position) override {
    Change(MakeValue(*static_cast<const uint32_t*>(position)));
    RefreshCurrentPage();
  }
};

class NumericItem final : public StoredValueItem {
 public:
  using StoredValueItem::StoredValueItem;

  std::optional<ValueRecord> BuildNodeOptions() override {
    const IfrOp* opcode = record().opcode;
    return NumberRange{GetIfrMinimum(opcode), GetIfrMaximum(opcode), GetIfrStep(opcode),
                       GetNumericBase(record())};
  }

  std::optional<ItemValue> GetItemText() override {
    return ItemValue{GetNumericType(record()), Load()};
  }

  void OnActivated(const void* number) override {
    const auto* bytes = static_cast<const uint8_t*>(number);
    Change(ValueData(bytes, bytes + Width()));
    RefreshCurrentPage();
  }
};

class StringItem final : public StoredValueItem {
 public:
  using StoredValueItem::StoredValueItem;

  std::optional<ValueRecord> BuildNodeOptions() override {
    return TextLimits{static_cast<uint16_t>(GetIfrMinimum(record().opcode)),
                      static_cast<uint16_t>(GetIfrMaximum(record().opcode))};
  }

  std::optional<ItemValue> GetItemText() override { return ItemValue::Text(ReadTextValue(Load())); }

  void OnActivated(const void* text) override {
    Change(MakeTextValue(static_cast<const char16_t*>(text)));
    RefreshCurrentPage();
  }
};

class OneOfItem final : public StoredValueItem {
 public:
  using StoredValueItem::StoredValueItem;

  std::optional<ValueRecord> BuildNodeOptions() override {
    const ControlOptions choices = GetControlOptions(record());
    OptionList list;
    for (const ControlOption& option : choices.options) {
      list.entries.push_back({GetHiiText(choices.hii_handle, option.string_id)});
    }
    return list;
  }

  std::optional<ItemValue> GetItemText() override {
    if (State() == ControlState::kHidden) return std::nullopt;
    const OneOfOptionList choices = CollectVisibleOptions(record());
    if (choices.empty()) return std::nullopt;
    if (DeletesOptions()) return ItemValue::Index(0);
    const std::optional<size_t> index = IndexOf(choices, Load());
    return ItemValue::Index(index ? *index : ReplaceUnlistedValue(choices));
  }

  void OnActivated(const void* chosen) override {
    const size_t index = *static_cast<const uint32_t*>(chosen);
    const OneOfOptionList choices = CollectVisibleOptions(record());
    if (index >= choices.size()) return;
    Change(MakeValue(choices[index].value));

    if (record().variable_index == kLanguageVariable) AdoptLanguageVariable();
    if (DeletesOptions() && index != 0) DeleteOption(choices[index].value);
    RefreshCurrentPage();
  }

 private:
  // The options on offer now, in the order of the form.
  using OneOfOptionList = std::vector<ControlOption>;

  static std::optional<size_t> IndexOf(const OneOfOptionList& choices, ValueView stored) {
    const auto value = ReadValue<uint64_t>(stored);
    const auto found =
        std::find_if(choices.begin(), choices.end(),
                     [&](const ControlOption& option) { return option.value == value; });
    return found == choices.end() ? std::nullopt : std::optional<size_t>(found - choices.begin());
  }

  // What is saved must be what is shown: the default if that is on offer, else the smallest value.
  size_t ReplaceUnlistedValue(const OneOfOptionList& choices) const {
    const uint32_t variable = record().variable_index;
    if (variable == kBootOrderVariable || variable == kDriverOrderVariable) return 0;

    const std::optional<size_t> standard = IndexOf(choices, Load(true));
    if (standard && !EFI_ERROR(Store(MakeValue(choices[*standard].value)))) return *standard;

    const auto smallest = std::min_element(
        choices.begin(), choices.end(),
        [](const ControlOption& a, const ControlOption& b) { return a.value < b.value; });
    Store(MakeValue(smallest->value));
    return smallest - choices.begin();
  }

  bool DeletesOptions() const {
    return record().variable_index == kDeleteBootOptionVariable ||
           record().variable_index == kDeleteDriverOptionVariable;
  }

  void DeleteOption(uint16_t number) const {
    if (record().variable_index == kDeleteBootOptionVariable) {
      DeleteBootOption(number);
    } else {
      DeleteDriverOption(number);
    }
    ShowCurrentFormAgain();
  }
};

class DateTimeItem final : public StoredValueItem {
 public:
  using StoredValueItem::StoredValueItem;

  std::optional<ItemValue> GetItemText() override {
    EFI_TIME time{};
    if (EFI_ERROR(GetDateTimeValue(record(), &time))) return std::nullopt;
    return ItemValue{IsDate() ? ValueType::kDate : ValueType::kTime, MakeValue(time)};
  }

  void OnActivated(const void* entered) override {
    if (entered) SetFields(*static_cast<const EFI_TIME*>(entered));
    RefreshCurrentPage();
  }

  void OnEscape() override { RefreshCurrentPage(); }

  // The row has grown, and has not heard that the focus is still inside it.
  void OnEditorOpened() override {
    node()->parent()->item()->OnFocusChanged(true);
    RevealFocusedWidget();
  }

 private:
  bool IsDate() const { return record().kind == CONTROL_KIND_DATE; }

  void SetFields(const EFI_TIME& entered) const {
    const CONTROL_RECORD& control = record();
    EFI_TIME time{};
    GetDateTimeValue(control, &time);
    if (IsDate()) {
      time.Year = entered.Year;
      time.Month = entered.Month;
      time.Day = entered.Day;
    } else {
      time.Hour = entered.Hour;
      time.Minute = entered.Minute;
      time.Second = entered.Second;
    }

    const bool calls_driver =
        control.is_interactive() && GetDateTimeStorage(control) == DateTimeStorage::kVariable;
    SaveOldQuestionValue(calls_driver ? &control : nullptr);
    SetDateTimeValue(control, time);
    if (calls_driver) InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
  }
};

// The options of an ordered list in the order that its value gives them. Options that the value
// does not name follow in the order of the form.
struct OrderedEntries {
  ControlOptions choices;
  size_t element_width = 1;

  explicit OrderedEntries(const CONTROL_RECORD& control)
      : choices(GetControlOptions(control)),
        element_width(GetOrderedListValueWidth(control).value_or(OrderedListElement()).width) {
    Bytes stored(GetControlStorageWidth(control));
    GetVariableValue(control.variable_index, GetIfrVarOffset(control), stored.size(),
                     stored.data());
    auto& options = choices.options;
    for (size_t place = 0; place < std::min(options.size(), stored.size() / element_width);
         ++place) {
      uint64_t entry = 0;
      CopyInto(WritableBytesOf(entry),
               ConstByteSpan(stored).subspan(place * element_width, element_width));
      const auto found =
          std::find_if(options.begin() + place, options.end(),
                       [&](const ControlOption& option) { return option.value == entry; });
      if (found != options.end()) std::swap(options[place], *found);
    }
  }

  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const ControlOption& option : choices.options) {
      texts.push_back(GetHiiText(choices.hii_handle, option.string_id));
    }
    return texts;
  }

  // Every entry, in order, and zeros behind them.
  Bytes Value(size_t width) const {
    Bytes value(width);
    const size_t count = std::min(choices.options.size(), width / element_width);
    for (size_t place = 0; place < count; ++place) {
      CopyInto(ByteSpan(value).subspan(place * element_width, element_width),
               BytesOf(choices.options[place].value));
    }
    return value;
  }
};

// The entries of an ordered list, one after the other.
class OrderedListItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  std::optional<ItemValue> GetItemText() override {
    std::u16string text;
    for (const std::u16string& entry : OrderedEntries(record()).Texts()) {
      text += (text.empty() ? u"" : u", ") + entry;
    }
    return ItemValue::Text(text);
  }
};

}  // namespace

void ReorderOrderedList(const MirroredControl& mirrored) {
  const CONTROL_RECORD& control = mirrored.record;
  OrderedEntries entries(control);
  auto& options = entries.choices.options;
  const std::optional<size_t> chosen =
      ChooseFromListPopup(mirrored.Prompt(), mirrored.Help(), entries.Texts());
  if (!chosen || *chosen == 0 || *chosen >= options.size()) return RefreshCurrentPage();
  std::rotate(options.begin(), options.begin() + *chosen, options.begin() + *chosen + 1);

  const Bytes value = entries.Value(GetControlStorageWidth(control));
  gOrderedListEntryCount = static_cast<uint16_t>(std::min(options.size(), value.size()));
  ChangeStoredValue(control, value);
  RefreshCurrentPage();
}

void SetItemPresentation(PageModelNode& row, const Ref<MirroredControl>& control,
                         uint16_t form_id) {
  using namespace form_page;
  const auto node = [&](WidgetType type, NodeId id) -> PageModelNode& {
    return AppendChildNode(row, type, id);
  };
  const NodeId text_id = form_id == form_id::kSmallPrint ? kSmallTextValue : kTextValue;
  if (control->value) {
    node(WidgetType::kStaticText, text_id).SetItem<ReportedValueItem>(control);
    return;
  }
  switch (control->record.kind) {
    case CONTROL_KIND_TEXT:
      node(WidgetType::kStaticText, text_id).SetItem<TextValueItem>(control);
      break;
    case CONTROL_KIND_DATE:
      node(WidgetType::kDatePicker, kDateTimeValue).SetItem<DateTimeItem>(control);
      break;
    case CONTROL_KIND_TIME:
      node(WidgetType::kTimePicker, kDateTimeValue).SetItem<DateTimeItem>(control);
      break;
    case CONTROL_KIND_ONE_OF:
      node(WidgetType::kComboBox, kOneOfValue).SetItem<OneOfItem>(control);
      break;
    case CONTROL_KIND_CHECKBOX:
      node(WidgetType::kSlideSwitch, kCheckboxValue).SetItem<CheckboxItem>(control);
      break;
    case CONTROL_KIND_NUMERIC:
      node(WidgetType::kEditBox, kEditValue).SetItem<NumericItem>(control);
      break;
    case CONTROL_KIND_STRING:
      node(WidgetType::kEditBox, kEditValue).SetItem<StringItem>(control);
      break;
    case CONTROL_KIND_ORDERED_LIST:
      node(WidgetType::kStaticText, text_id).SetItem<OrderedListItem>(control);
      break;
    default:
      break;
  }
}

DisplayBase GetNumericBase(const CONTROL_RECORD& control) {
  if (control.opcode->OpCode != EFI_IFR_NUMERIC_OP) return DisplayBase::kHexadecimal;
  switch (IfrField<uint8_t>(control.opcode, ifr_offset::kTypeFlags) & EFI_IFR_DISPLAY) {
    case EFI_IFR_DISPLAY_INT_DEC:
      return DisplayBase::kSignedDecimal;
    case EFI_IFR_DISPLAY_UINT_HEX:
      return DisplayBase::kHexadecimal;
    default:
      return DisplayBase::kUnsignedDecimal;
  }
}

ValueType GetNumericType(const CONTROL_RECORD& control) {
  const bool is_signed = GetNumericBase(control) == DisplayBase::kSignedDecimal;
  switch (GetIfrStorageWidth(control.opcode)) {
    case sizeof(uint8_t):
      return is_signed ? ValueType::kInt8 : ValueType::kUint8;
    case sizeof(uint16_t):
      return is_signed ? ValueType::kInt16 : ValueType::kUint16;
    case sizeof(uint32_t):
      return is_signed ? ValueType::kInt32 : ValueType::kUint32;
    default:
      return is_signed ? ValueType::kInt64 : ValueType::kUint64;
  }
}
