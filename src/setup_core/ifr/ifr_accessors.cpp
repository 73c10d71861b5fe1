#include "setup_core/ifr/ifr_accessors.h"

#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_value.h"

namespace {

// A numeric's limits follow one another in this order, each as wide as the value.
enum class RangeField { kMinimum, kMaximum, kStep };

uint8_t OpCodeOf(const IfrOp* op) { return op ? op->OpCode : 0; }

uint64_t ReadRange(const IfrOp* numeric, RangeField field) {
  const uint8_t type = GetIfrNumberType(numeric);
  const size_t offset =
      ifr_offset::kNumericRange + static_cast<size_t>(field) * GetIfrTypeWidth(type);
  return ToNumber(ReadIfrValue(numeric, offset, type));
}

uint64_t ReadLimit(const IfrOp* op, RangeField field, size_t in_password, size_t in_string) {
  switch (OpCodeOf(op)) {
    case EFI_IFR_NUMERIC_OP:
      return ReadRange(op, field);
    case EFI_IFR_PASSWORD_OP:
      return IfrField<uint16_t>(op, in_password);
    case EFI_IFR_STRING_OP:
      return IfrField<uint8_t>(op, in_string);
    default:
      return 0;
  }
}

}  // namespace

bool IsIfrQuestion(const IfrOp* opcode) {
  switch (OpCodeOf(opcode)) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_CHECKBOX_OP:
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_RESET_BUTTON_OP:
    case EFI_IFR_REF_OP:
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
    case EFI_IFR_STRING_OP:
    case EFI_IFR_ORDERED_LIST_OP:
      return true;
    default:
      return false;
  }
}

bool IsIfrTextQuestion(const IfrOp* opcode) {
  return OpCodeOf(opcode) == EFI_IFR_PASSWORD_OP || OpCodeOf(opcode) == EFI_IFR_STRING_OP;
}

uint8_t GetIfrNumberType(const IfrOp* opcode) {
  return IfrField<uint8_t>(opcode, ifr_offset::kTypeFlags) & EFI_IFR_NUMERIC_SIZE;
}

uint16_t GetIfrPromptId(const IfrOp* opcode) {
  return IsIfrQuestion(opcode) ? IfrField<uint16_t>(opcode, ifr_offset::kPrompt) : 0;
}

uint16_t GetIfrHelpId(const IfrOp* opcode) {
  if (!IsIfrQuestion(opcode) && OpCodeOf(opcode) != EFI_IFR_TEXT_OP) return 0;
  return IfrField<uint16_t>(opcode, ifr_offset::kHelp);
}

uint16_t GetIfrTitleId(const IfrOp* opcode) {
  switch (OpCodeOf(opcode)) {
    case EFI_IFR_FORM_OP:
      return IfrField<uint16_t>(opcode, ifr_offset::kFormTitle);
    case EFI_IFR_SUBTITLE_OP:
      return IfrField<uint16_t>(opcode, ifr_offset::kPrompt);
    case EFI_IFR_FORM_SET_OP:
      return IfrField<uint16_t>(opcode, ifr_offset::kFormSetTitle);
    default:
      return 0;
  }
}

uint64_t GetIfrMinimum(const IfrOp* opcode) {
  return ReadLimit(opcode, RangeField::kMinimum, ifr_offset::kPasswordMinimum,
                   ifr_offset::kStringMinimum);
}

uint64_t GetIfrMaximum(const IfrOp* opcode) {
  return ReadLimit(opcode, RangeField::kMaximum, ifr_offset::kPasswordMaximum,
                   ifr_offset::kStringMaximum);
}

uint64_t GetIfrStep(const IfrOp* opcode) {
  return OpCodeOf(opcode) == EFI_IFR_NUMERIC_OP ? ReadRange(opcode, RangeField::kStep) : 0;
}

size_t GetIfrStorageWidth(const IfrOp* opcode) {
  switch (OpCodeOf(opcode)) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP:
      return GetIfrTypeWidth(GetIfrNumberType(opcode));
    case EFI_IFR_CHECKBOX_OP:
      return sizeof(uint8_t);
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP:
      return GetIfrMaximum(opcode) * sizeof(char16_t);
    case EFI_IFR_DATE_OP:
      return sizeof(EFI_HII_DATE);
    case EFI_IFR_TIME_OP:
      return sizeof(EFI_HII_TIME);
    default:
      return 0;
  }
}

size_t GetIfrVarOffset(const CONTROL_RECORD& control) {
  if (!IsIfrQuestion(control.opcode)) return 0;
  const VARIABLE_RECORD* variable = Variables().find(control.variable_index);
  if (variable && variable->has_flag(kVariableNameValue)) return 0;
  return IfrField<uint16_t>(control.opcode, ifr_offset::kStoreInfo);
}

std::optional<uint16_t> GetSuppressIfEqValue(const IfrOp* scope, const IfrOp* position) {
  if (OpCodeOf(scope) != EFI_IFR_SUPPRESS_IF_OP) return std::nullopt;
  const IfrOp* innermost = nullptr;
  for (const IfrOp* condition = FindEnclosingCondition(scope, position); condition;
       condition = FindEnclosingCondition(NextOp(condition), position)) {
    if (condition->OpCode == EFI_IFR_SUPPRESS_IF_OP) innermost = condition;
  }
  if (!innermost) return std::nullopt;
  for (const IfrOp* op : IfrRange(innermost, position)) {
    if (op->OpCode == EFI_IFR_EQ_ID_VAL_OP) {
      return IfrField<uint16_t>(op, ifr_offset::kComparedValue);
    }
  }
  return std::nullopt;
}
