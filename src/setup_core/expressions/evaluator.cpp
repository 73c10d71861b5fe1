#include "setup_core/expressions/evaluator.h"

#include "setup_core/data/tables.h"
#include "setup_core/expressions/question_value.h"
#include "setup_core/expressions/string_operators.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"

namespace {

using Value = EXPRESSION_VALUE;

constexpr uint16_t kUefiVersion = 0x0231;
constexpr int kMaxRuleDepth = 8;

// Evaluation keeps no state outside this object, so a refresh event may evaluate in the middle of
// another evaluation.
class Evaluator {
 public:
  Evaluator(const CONTROL_RECORD& control, int rule_depth)
      : control_(control), rule_depth_(rule_depth) {}

  // Runs operators from `op` on, up to the first opcode that is none.
  EFI_STATUS Run(const IfrOp* op, Value* result) {
    *result = {};
    for (; op->Length != 0; op = NextOp(op)) {
      const std::optional<EFI_STATUS> status = Apply(op);
      if (!status) break;
      if (EFI_ERROR(*status)) return *status;
    }
    Value top;
    if (!stack_.PopExpressionValue(top)) return kStackUnderflow;
    if (!stack_.empty()) return EFI_INVALID_PARAMETER;
    *result = top;
    return EFI_SUCCESS;
  }

 private:
  // Nothing when the opcode is not an operator.
  std::optional<EFI_STATUS> Apply(const IfrOp* op) {
    if (IsComparisonOp(op->OpCode)) return Compare(op->OpCode);
    if (IsArithmeticOp(op->OpCode)) return Calculate(op->OpCode);
    const auto operand = IfrField<uint16_t>(op, ifr_offset::kOperand);
    const auto second_operand = IfrField<uint16_t>(op, ifr_offset::kComparedValue);
    switch (op->OpCode) {
      case EFI_IFR_UINT8_OP:
      case EFI_IFR_UINT16_OP:
      case EFI_IFR_UINT32_OP:
      case EFI_IFR_UINT64_OP:
        return Push(ReadConstant(op));
      case EFI_IFR_TRUE_OP:
        return Push(Value::Boolean(true));
      case EFI_IFR_FALSE_OP:
        return Push(Value::Boolean(false));
      case EFI_IFR_ZERO_OP:
        return Push({EFI_IFR_TYPE_NUM_SIZE_8, 0});
      case EFI_IFR_ONE_OP:
        return Push({EFI_IFR_TYPE_NUM_SIZE_8, 1});
      case EFI_IFR_ONES_OP:
        return Push(Value::Number(UINT64_MAX));
      case EFI_IFR_UNDEFINED_OP:
        return Push({});
      case EFI_IFR_VERSION_OP:
        return Push({EFI_IFR_TYPE_NUM_SIZE_16, kUefiVersion});
      case EFI_IFR_EQ_ID_VAL_OP:
        return Push(Value::Boolean(Question(operand).number == second_operand));
      case EFI_IFR_EQ_ID_ID_OP:
        return Push(Value::Boolean(Question(operand) == Question(second_operand)));
      case EFI_IFR_EQ_ID_VAL_LIST_OP:
        return IsInList(op, static_cast<uint16_t>(Question(operand).number));
      case EFI_IFR_QUESTION_REF1_OP:
        return Push(Question(operand));
      case EFI_IFR_QUESTION_REF2_OP:
        return PushNumberedQuestion(control_.page_id);
      case EFI_IFR_QUESTION_REF3_OP:
        return PushForeignQuestion(op);
      case EFI_IFR_THIS_OP:
        return PushOwnQuestion();
      case EFI_IFR_RULE_REF_OP:
        return PushRule(IfrField<uint8_t>(op, ifr_offset::kOperand));
      case EFI_IFR_AND_OP:
      case EFI_IFR_OR_OP:
        return Combine(op->OpCode);
      case EFI_IFR_NOT_OP:
        return Negate();
      case EFI_IFR_BITWISE_NOT_OP:
        return Complement();
      case EFI_IFR_CONDITIONAL_OP:
        return Choose();
      case EFI_IFR_DUP_OP:
        return Duplicate();
      default:
        return ApplyStringOperator(op, control_.hii_handle, stack_);
    }
  }

  EFI_STATUS Push(const Value& value) {
    stack_.PushExpressionValue(value);
    return EFI_SUCCESS;
  }

  Value Question(uint16_t id) const { return GetQuestionValueForExpression(id, control_.page_id); }

  EFI_STATUS Compare(uint8_t opcode) {
    Value left, right;
    if (!stack_.PopExpressionValue(left, right)) return kStackUnderflow;
    const std::optional<bool> holds = ApplyComparison(opcode, left, right, control_.hii_handle);
    return holds ? Push(Value::Boolean(*holds)) : EFI_INVALID_PARAMETER;
  }

  EFI_STATUS Calculate(uint8_t opcode) {
    Value left, right;
    if (!stack_.PopExpressionValue(left, right)) return kStackUnderflow;
    const std::optional<uint64_t> result = ApplyArithmetic(opcode, left, right);
    return result ? Push(Value::Number(*result)) : EFI_INVALID_PARAMETER;
  }

  EFI_STATUS Combine(uint8_t opcode) {
    Value left, right;
    if (!stack_.PopExpressionValue(left, right)) return kStackUnderflow;
    if (!left.is_boolean() || !right.is_boolean()) return EFI_INVALID_PARAMETER;
    return Push(Value::Boolean(opcode == EFI_IFR_AND_OP ? left.number && right.number
                                                        : left.number || right.number));
  }

  EFI_STATUS Negate() {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    return value.is_boolean() ? Push(Value::Boolean(!value.number)) : EFI_INVALID_PARAMETER;
  }

  EFI_STATUS Complement() {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    return value.is_arithmetic() ? Push(Value::Number(~value.number)) : EFI_INVALID_PARAMETER;
  }

  EFI_STATUS Choose() {
    Value condition, if_false, if_true;
    if (!stack_.PopExpressionValue(condition, if_false, if_true)) return kStackUnderflow;
    if (!condition.is_boolean()) return EFI_INVALID_PARAMETER;
    return Push(condition.number ? if_true : if_false);
  }

  EFI_STATUS Duplicate() {
    Value value;
    if (!stack_.PopExpressionValue(value)) return kStackUnderflow;
    stack_.PushExpressionValue(value);
    return Push(value);
  }

  EFI_STATUS IsInList(const IfrOp* op, uint16_t value) {
    const size_t count = IfrField<uint16_t>(op, ifr_offset::kListLength);
    const size_t end = ifr_offset::kListValues + count * sizeof(uint16_t);
    if (end > op->Length) return EFI_INVALID_PARAMETER;
    bool found = false;
    for (size_t offset = ifr_offset::kListValues; offset < end; offset += sizeof(uint16_t)) {
      found = found || IfrField<uint16_t>(op, offset) == value;
    }
    return Push(Value::Boolean(found));
  }

  EFI_STATUS PushOwnQuestion() {
    Value value;
    const EFI_STATUS status = GetOwnQuestionValue(control_, &value);
    return EFI_ERROR(status) ? status : Push(value);
  }

  EFI_STATUS PushNumberedQuestion(uint32_t page_index) {
    Value id;
    if (!stack_.PopExpressionValue(id)) return kStackUnderflow;
    if (!id.is_integer() || id.number > UINT16_MAX) return EFI_NOT_FOUND;
    return Push(GetQuestionValueForExpression(id.number, page_index));
  }

  EFI_STATUS PushForeignQuestion(const IfrOp* op) {
    const auto form_set = IfrField<EFI_GUID>(op, ifr_offset::kQuestionRefFormSet);
    const auto path_id = IfrField<uint16_t>(op, ifr_offset::kOperand);
    std::optional<uint16_t> page = control_.page_id;
    if (form_set != EFI_GUID{}) {
      page = FindPageByFormSetGuid(form_set);
    } else if (path_id != 0) {
      page = FindPageOfDevice(GetHiiText(control_.hii_handle, path_id));
    }
    return page ? PushNumberedQuestion(*page) : EFI_INVALID_PARAMETER;
  }

  // The top page of the device's form set, or the control's own page when it has none. Nothing
  // when it has several.
  std::optional<uint16_t> FindPageOfDevice(std::u16string_view path) const {
    std::optional<uint16_t> found;
    for (const PAGE_RECORD& page : Pages()) {
      const bool is_top = page.parent_page_id == kRootPage || (page.flags & kPageDynamic) != 0;
      if (!page.is_bound() || !is_top || GetPackageListPathText(page.hii_handle) != path) continue;
      if (found) return std::nullopt;
      found = page.page_id;
    }
    return found.value_or(control_.page_id);
  }

  // A rule that is not on the page is undefined.
  EFI_STATUS PushRule(uint8_t rule_id) {
    const PAGE_RECORD* page = FindBoundPage(control_.page_id);
    if (!page || rule_depth_ == kMaxRuleDepth) return EFI_INVALID_PARAMETER;
    for (const CONTROL_RECORD& rule : PageControls(*page)) {
      if (rule.kind != CONTROL_KIND_RULE || rule.question_id != rule_id || !rule.opcode) continue;
      Value value;
      const EFI_STATUS status =
          Evaluator(control_, rule_depth_ + 1).Run(NextOp(rule.opcode), &value);
      return EFI_ERROR(status) ? status : Push(value);
    }
    return Push({});
  }

  const CONTROL_RECORD& control_;
  const int rule_depth_;
  ExpressionStack stack_;
};

}  // namespace

EFI_STATUS EvaluateExpression(const CONTROL_RECORD& control, const IfrOp* head,
                              EXPRESSION_VALUE* result) {
  *result = {};
  if (!head || (!IsIfrCondition(head) && head->OpCode != EFI_IFR_VALUE_OP)) return EFI_SUCCESS;
  return Evaluator(control, 0).Run(NextOp(head), result);
}
