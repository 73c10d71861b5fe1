#include "setup_core/expressions/map_evaluator.h"

#include <algorithm>

#include "setup_core/data/tables.h"
#include "setup_core/expressions/question_value.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_value.h"
#include "setup_core/variables/variable_cache.h"

namespace {

using Value = EXPRESSION_VALUE;

bool EndsExpression(const IfrOp* op) {
  return op->Length == 0 || op->OpCode == EFI_IFR_END_OP || op->OpCode == EFI_IFR_READ_OP ||
         op->OpCode == EFI_IFR_WRITE_OP || op->OpCode == EFI_IFR_DEFAULT_OP || IsIfrCondition(op);
}

class MapEvaluator {
 public:
  explicit MapEvaluator(const CONTROL_RECORD& control) : control_(control) {}

  // An expression is either one opcode whose scope holds the rest, or a bare run of opcodes.
  Value Evaluate(const IfrOp* first) {
    if (first->Scope) {
      RunWithScope(first);
    } else {
      RunSequence(first);
    }
    return PopResult();
  }

 private:
  // The bytes of a variable that a GET or SET names.
  struct Field {
    uint32_t variable_index;
    size_t offset;
    uint8_t type;

    size_t width() const { return std::min(GetIfrTypeWidth(type), sizeof(uint64_t)); }
  };

  Value PopResult() {
    Value result;
    stack_.PopExpressionValue(result);
    return result;
  }

  void RunSequence(const IfrOp* op) {
    for (; !EndsExpression(op); op = SkipOp(op)) RunWithScope(op);
  }

  void RunWithScope(const IfrOp* op) {
    if (op->OpCode == EFI_IFR_MAP_OP) return Map(op);
    Apply(op);
    if (op->Scope) RunSequence(NextOp(op));
  }

  void Apply(const IfrOp* op) {
    if (IsComparisonOp(op->OpCode) || IsArithmeticOp(op->OpCode))
      return EvaluateMapOperator(op->OpCode);
    switch (op->OpCode) {
      case EFI_IFR_UINT8_OP:
      case EFI_IFR_UINT16_OP:
      case EFI_IFR_UINT32_OP:
      case EFI_IFR_UINT64_OP:
        return stack_.PushExpressionValue(ReadConstant(op));
      case EFI_IFR_UNDEFINED_OP:
        return stack_.PushExpressionValue({});
      case EFI_IFR_THIS_OP:
        return stack_.PushExpressionValue(
            GetQuestionValueForExpression(control_.question_id, control_.page_id));
      case EFI_IFR_GET_OP:
        return Get(op);
      case EFI_IFR_SET_OP:
        return Set(op);
      case EFI_IFR_CONDITIONAL_OP:
        return Choose();
    }
  }

  void EvaluateMapOperator(uint8_t opcode) {
    Value left, right;
    if (!stack_.PopExpressionValue(left, right)) return;
    if (IsArithmeticOp(opcode)) {
      if (const auto result = ApplyArithmetic(opcode, left, right)) {
        stack_.PushExpressionValue(Value::Number(*result));
      }
    } else if (const auto holds = ApplyComparison(opcode, left, right, control_.hii_handle)) {
      stack_.PushExpressionValue({EFI_IFR_TYPE_NUM_SIZE_8, *holds});
    }
  }

  void Choose() {
    Value condition, if_false, if_true;
    if (stack_.PopExpressionValue(condition, if_false, if_true))
      stack_.PushExpressionValue(condition.number ? if_true : if_false);
  }

  // The scope holds pairs of expressions: a value to match, and the result for it.
  void Map(const IfrOp* map) {
    const Value key = PopResult();
    Value result;
    for (const IfrOp* match = NextOp(map); map->Scope && !EndsExpression(match);) {
      const IfrOp* mapped = SkipOp(match);
      if (EndsExpression(mapped)) break;
      if (CompareExpressionValues(key, EvaluateOne(match), control_.hii_handle) == 0) {
        result = EvaluateOne(mapped);
        break;
      }
      match = SkipOp(mapped);
    }
    stack_.PushExpressionValue(result);
  }

  Value EvaluateOne(const IfrOp* op) const {
    MapEvaluator inner(control_);
    inner.RunWithScope(op);
    return inner.PopResult();
  }

  std::optional<Field> FindField(const IfrOp* op) const {
    const auto index =
        FindVariableByHandleAndStoreId(IfrField<uint16_t>(op, ifr_offset::kOperand), control_);
    if (!index || op->Length <= ifr_offset::kGetSetType) return std::nullopt;
    const bool is_named = Variables()[*index].has_flag(kVariableNameValue);
    return Field{*index, is_named ? 0u : IfrField<uint16_t>(op, ifr_offset::kGetSetOffset),
                 IfrField<uint8_t>(op, ifr_offset::kGetSetType)};
  }

  void Get(const IfrOp* op) {
    const std::optional<Field> field = FindField(op);
    if (!field) return;
    Value value{field->type, 0};
    const EFI_STATUS status =
        GetVariableValue(field->variable_index, field->offset, field->width(), &value.number);
    if (!EFI_ERROR(status)) stack_.PushExpressionValue(value);
  }

  void Set(const IfrOp* op) {
    const std::optional<Field> field = FindField(op);
    Value value;
    if (!field || !stack_.PopExpressionValue(value)) return;
    if (value.is_defined()) {
      SetVariableValue(field->variable_index, field->offset, field->width(), &value.number);
    }
    stack_.PushExpressionValue(value);
  }

  const CONTROL_RECORD& control_;
  ExpressionStack stack_;
};

}  // namespace

EXPRESSION_VALUE EvaluateMapExpression(const IfrOp* first, const CONTROL_RECORD& control) {
  return MapEvaluator(control).Evaluate(first);
}

void RunMapExpressions(const CONTROL_RECORD& control) {
  if (!control.opcode) return;
  for (const IfrOp* op : InScope(control.opcode)) {
    const IfrOp* next = NextOp(op);
    if (op->OpCode == EFI_IFR_READ_OP) {
      const Value value = EvaluateMapExpression(next, control);
      if (value.is_defined()) {
        SetQuestionValueFromExpression(control.question_id, control.page_id, value);
      }
    } else if (op->OpCode == EFI_IFR_WRITE_OP) {
      EvaluateMapExpression(next, control);
    } else if (op->OpCode == EFI_IFR_DEFAULT_OP && next->OpCode == EFI_IFR_VALUE_OP) {
      EvaluateMapExpression(NextOp(next), control);
    }
  }
}
