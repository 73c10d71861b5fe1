#include "setup_core/parser/question_scope.h"

#include <algorithm>

#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_value.h"
#include "support/byte_writer.h"

namespace {

constexpr EFI_GUID kCheckboxTagGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

// The setup data's number for this store, which is not the one that UEFI gives it.
constexpr uint16_t kManufacturingStoreId = 0x0020;

constexpr unsigned kRefreshTicksPerSecond = 5;
constexpr size_t kNumericLimitCount = 3;

struct StatementKind {
  uint8_t opcode;
  CONTROL_KIND kind;
  size_t least_length;
};

constexpr StatementKind kStatementKinds[] = {
    {EFI_IFR_SUBTITLE_OP, CONTROL_KIND_SUBTITLE, ifr_offset::kHelp},
    {EFI_IFR_TEXT_OP, CONTROL_KIND_TEXT, sizeof(EFI_IFR_TEXT)},
    {EFI_IFR_ONE_OF_OP, CONTROL_KIND_ONE_OF, sizeof(EFI_IFR_ONE_OF)},
    {EFI_IFR_CHECKBOX_OP, CONTROL_KIND_CHECKBOX, sizeof(EFI_IFR_CHECKBOX)},
    {EFI_IFR_NUMERIC_OP, CONTROL_KIND_NUMERIC, sizeof(EFI_IFR_NUMERIC)},
    {EFI_IFR_PASSWORD_OP, CONTROL_KIND_PASSWORD, sizeof(EFI_IFR_PASSWORD)},
    {EFI_IFR_ACTION_OP, CONTROL_KIND_ACTION, sizeof(EFI_IFR_ACTION)},
    {EFI_IFR_RESET_BUTTON_OP, CONTROL_KIND_RESET_BUTTON, sizeof(EFI_IFR_RESET_BUTTON)},
    {EFI_IFR_REF_OP, CONTROL_KIND_REF, ifr_offset::kQuestionData},
    {EFI_IFR_DATE_OP, CONTROL_KIND_DATE, sizeof(EFI_IFR_DATE)},
    {EFI_IFR_TIME_OP, CONTROL_KIND_TIME, sizeof(EFI_IFR_TIME)},
    {EFI_IFR_STRING_OP, CONTROL_KIND_STRING, sizeof(EFI_IFR_STRING)},
    {EFI_IFR_ORDERED_LIST_OP, CONTROL_KIND_ORDERED_LIST, sizeof(EFI_IFR_ORDERED_LIST)},
    {EFI_IFR_NO_SUBMIT_IF_OP, CONTROL_KIND_NO_SUBMIT_IF, sizeof(IfrOp) + sizeof(EFI_STRING_ID)},
    {EFI_IFR_INCONSISTENT_IF_OP, CONTROL_KIND_INCONSISTENT_IF,
     sizeof(IfrOp) + sizeof(EFI_STRING_ID)},
    {EFI_IFR_RULE_OP, CONTROL_KIND_RULE, sizeof(IfrOp) + sizeof(uint8_t)},
    {EFI_IFR_LOCKED_OP, CONTROL_KIND_MARKER, sizeof(IfrOp)},
    {EFI_IFR_MODAL_TAG_OP, CONTROL_KIND_MARKER, sizeof(IfrOp)},
};

uint32_t ReadControlFlags(const IfrOp* question) {
  const auto flags = IfrField<uint8_t>(question, ifr_offset::kQuestionFlags);
  uint32_t result = 0;
  if (flags & EFI_IFR_FLAG_READ_ONLY) result |= kControlReadOnly;
  if (flags & EFI_IFR_FLAG_CALLBACK) result |= kControlInteractive;
  if (flags & EFI_IFR_FLAG_RESET_REQUIRED) result |= kControlResetRequired;
  if (FindInScope(question, EFI_IFR_LOCKED_OP)) result |= kControlReadOnly;
  if (FindInScope(question, EFI_IFR_REFRESH_ID_OP)) result |= kControlRefreshId;
  return result;
}

unsigned ReadRefreshCountdown(const CONTROL_RECORD& control) {
  if (const IfrOp* refresh = FindInScope(control.opcode, EFI_IFR_REFRESH_OP)) {
    const unsigned seconds = IfrField<uint8_t>(refresh, ifr_offset::kOperand);
    return std::min<unsigned>(seconds * kRefreshTicksPerSecond, UINT8_MAX);
  }
  if (control.kind == CONTROL_KIND_ACTION) {
    return GetSuppressIfEqValue(control.condition, control.opcode) == kTimedActionKey ? 1 : 0;
  }
  const bool shows_clock =
      (control.kind == CONTROL_KIND_DATE || control.kind == CONTROL_KIND_TIME) &&
      (IfrField<uint8_t>(control.opcode, ifr_offset::kTypeFlags) & EFI_QF_STORAGE) ==
          EFI_QF_STORAGE_TIME;
  return shows_clock ? kRefreshTicksPerSecond : 0;
}

// The value of a default whose expression is nothing but a number.
ConstByteSpan ReadConstantExpression(const IfrOp* default_op) {
  const IfrOp* value = NextOp(default_op);
  if (!default_op->Scope || value->OpCode != EFI_IFR_VALUE_OP || !value->Scope) return {};
  const IfrOp* first = NextOp(value);
  const ConstByteSpan constant = ReadIfrConstant(first);
  return !constant.empty() && NextOp(first)->OpCode == EFI_IFR_END_OP ? constant : ConstByteSpan();
}

// Collects the defaults of one question.
class QuestionDefaults {
 public:
  explicit QuestionDefaults(const CONTROL_RECORD& control) : control_(control) {
    if (control.opcode->OpCode == EFI_IFR_CHECKBOX_OP) AddCheckboxFlags();
    for (const IfrOp* op : InScope(control.opcode)) {
      if (op->OpCode == EFI_IFR_ONE_OF_OPTION_OP) AddOption(op);
      if (op->OpCode == EFI_IFR_DEFAULT_OP) AddDefault(op);
    }
  }

  size_t width() const { return width_; }
  size_t entry_count() const { return entries_.size(); }
  bool has_expression() const { return has_expression_; }

  Bytes Serialize() const {
    ByteWriter out;
    const auto append = [&](Bytes value) {
      value.resize(width_);
      out.Append(value);
    };
    append(manufacturing_);
    append(standard_);
    for (const Entry& entry : entries_) {
      out.Le16(entry.store_id);
      append(entry.value);
    }
    return out.Take();
  }

 private:
  struct Entry {
    uint16_t store_id;
    Bytes value;
  };

  // A default has the width of the question's value, whatever type it was written in.
  void NoteWidth(size_t given) {
    const IfrOp* question = control_.opcode;
    const size_t own = question->OpCode == EFI_IFR_ORDERED_LIST_OP
                           ? IfrField<uint8_t>(question, ifr_offset::kMaxContainers)
                           : GetIfrStorageWidth(question);
    width_ = own != 0 ? own : given;
  }

  void AddCheckboxFlags() {
    const auto flags = IfrField<uint8_t>(control_.opcode, ifr_offset::kTypeFlags);
    standard_ = {(flags & EFI_IFR_CHECKBOX_DEFAULT) != 0};
    manufacturing_ = {(flags & EFI_IFR_CHECKBOX_DEFAULT_MFG) != 0};
    if (standard_.front() || manufacturing_.front()) NoteWidth(standard_.size());
  }

  void AddOption(const IfrOp* option) {
    const auto flags = IfrField<uint8_t>(option, ifr_offset::kOptionFlags);
    const ConstByteSpan value = ReadIfrValue(option, ifr_offset::kOptionValue,
                                             IfrField<uint8_t>(option, ifr_offset::kOptionType));
    if (value.empty() || !(flags & (EFI_IFR_OPTION_DEFAULT | EFI_IFR_OPTION_DEFAULT_MFG))) return;
    if (flags & EFI_IFR_OPTION_DEFAULT) standard_ = CopyBytes(value);
    if (flags & EFI_IFR_OPTION_DEFAULT_MFG) manufacturing_ = CopyBytes(value);
    NoteWidth(value.size());
  }

  Bytes ReadDefaultValue(const IfrOp* op, uint8_t type) const {
    if (type == EFI_IFR_TYPE_OTHER) return CopyBytes(ReadConstantExpression(op));
    if (op->Scope && type >= EFI_IFR_TYPE_REF) return {};
    const ConstByteSpan value = ReadIfrValue(op, ifr_offset::kDefaultValue, type);
    if (!IsIfrTextQuestion(control_.opcode)) return CopyBytes(value);
    if (control_.kind != CONTROL_KIND_STRING || type != EFI_IFR_TYPE_STRING) return {};
    std::u16string text;
    GetHiiStringBuffer(control_.hii_handle, ToNumber(value), text);
    return ByteWriter().Utf16z(text).Take();
  }

  void AddDefault(const IfrOp* op) {
    if (op->Length < sizeof(EFI_IFR_DEFAULT) || entries_.size() == UINT8_MAX) return;
    const auto store_id = IfrField<uint16_t>(op, ifr_offset::kDefaultStoreId);
    const Bytes value = ReadDefaultValue(op, IfrField<uint8_t>(op, ifr_offset::kDefaultType));
    entries_.push_back({store_id, value});
    if (value.empty()) {
      has_expression_ = has_expression_ || op->Scope;
      return;
    }
    if (store_id == EFI_HII_DEFAULT_CLASS_STANDARD) standard_ = value;
    if (store_id == kManufacturingStoreId) manufacturing_ = value;
    NoteWidth(value.size());
  }

  const CONTROL_RECORD& control_;
  size_t width_ = 0;
  Bytes manufacturing_;
  Bytes standard_;
  std::vector<Entry> entries_;
  bool has_expression_ = false;
};

}  // namespace

std::optional<CONTROL_KIND> GetControlKind(const IfrOp* op) {
  for (const StatementKind& statement : kStatementKinds) {
    if (statement.opcode != op->OpCode) continue;
    const size_t limits =
        op->OpCode == EFI_IFR_NUMERIC_OP ? kNumericLimitCount * GetIfrStorageWidth(op) : 0;
    if (op->Length < statement.least_length + limits) break;
    return op->OpCode == EFI_IFR_CHECKBOX_OP ? IsTaggedCheckbox(op) : statement.kind;
  }
  return std::nullopt;
}

CONTROL_KIND IsTaggedCheckbox(const IfrOp* checkbox) {
  for (const IfrOp* op : InScope(checkbox)) {
    if (op->OpCode == EFI_IFR_GUID_OP &&
        IfrField<EFI_GUID>(op, ifr_offset::kOperand) == kCheckboxTagGuid) {
      return CONTROL_KIND_TAGGED_CHECKBOX;
    }
  }
  return CONTROL_KIND_CHECKBOX;
}

Bytes ParseQuestionScope(CONTROL_RECORD& control) {
  control.flags |= ReadControlFlags(control.opcode);
  control.flags |= ReadRefreshCountdown(control) << CONTROL_RECORD::kRefreshShift;
  if (const IfrOp* device = FindInScope(control.opcode, EFI_IFR_VARSTORE_DEVICE_OP)) {
    control.device_path_id = IfrField<uint16_t>(device, ifr_offset::kOperand);
  }

  const QuestionDefaults defaults(control);
  if (defaults.has_expression()) control.flags |= kControlDefaultByExpression;
  control.value_width = control.value_width_copy = defaults.width();
  control.default_count = defaults.entry_count();
  return defaults.Serialize();
}
