#include "setup_core/controls/condition_compare.h"

#include "setup_core/data/setup_data.h"
#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"

namespace {

bool MayMarkControl(const IfrOp* condition) {
  return condition->OpCode == EFI_IFR_SUPPRESS_IF_OP || condition->OpCode == EFI_IFR_GRAY_OUT_IF_OP;
}

bool IsCompare(const IfrOp* op) {
  return op->OpCode == EFI_IFR_EQ_ID_VAL_OP || op->OpCode == EFI_IFR_EQ_ID_VAL_LIST_OP;
}

size_t KeyOffset(const IfrOp* compare) {
  return compare->OpCode == EFI_IFR_EQ_ID_VAL_OP ? ifr_offset::kComparedValue
                                                 : ifr_offset::kListValues;
}

const CONTROL_RECORD* FindComparedQuestion(const CONTROL_RECORD& control, const IfrOp* compare) {
  return FindQuestion(control.page_id, IfrField<uint16_t>(compare, ifr_offset::kOperand));
}

const IfrOp* FindFirstCompare(const IfrOp* condition, const IfrOp* limit) {
  for (const IfrOp* op : IfrRange(NextOp(condition), limit)) {
    if (IsIfrCondition(op)) break;
    if (IsCompare(op)) return op;
  }
  return nullptr;
}

const SPECIAL_CONTROL_RECORD* FindSpecialRecord(uint32_t variable_index) {
  const VARIABLE_RECORD* variable = Variables().find(variable_index);
  if (!variable) return nullptr;
  for (const SPECIAL_CONTROL_RECORD& record :
       RecordRange<SPECIAL_CONTROL_RECORD>(gSetupVarStoreTable, gSetupVarStoreTable)) {
    if (record.guid == variable->guid) return &record;
  }
  return nullptr;
}

}  // namespace

uint32_t GetConditionVariableIndex(const CONTROL_RECORD& control) {
  if (!control.condition || !MayMarkControl(control.condition)) return 0;
  const IfrOp* compare = NextOp(control.condition);
  if (compare->OpCode == EFI_IFR_NOT_OP) compare = NextOp(compare);
  if (!IsCompare(compare)) return 0;
  const CONTROL_RECORD* question = FindComparedQuestion(control, compare);
  return question ? question->variable_index : 0;
}

ConditionCompare FindConditionCompare(const CONTROL_RECORD& control) {
  for (const IfrOp* condition = FindEnclosingCondition(control.condition, control.opcode);
       condition; condition = FindEnclosingCondition(NextOp(condition), control.opcode)) {
    if (!MayMarkControl(condition)) continue;
    const IfrOp* compare = FindFirstCompare(condition, control.opcode);
    const CONTROL_RECORD* question = compare ? FindComparedQuestion(control, compare) : nullptr;
    if (!question) continue;
    if (const SPECIAL_CONTROL_RECORD* record = FindSpecialRecord(question->variable_index)) {
      return {const_cast<IfrOp*>(compare), question->variable_index, record};
    }
  }
  return {};
}

uint16_t GetConditionCompareValue(const CONTROL_RECORD& control,
                                  const SPECIAL_CONTROL_RECORD** record) {
  const ConditionCompare compare = FindConditionCompare(control);
  if (record) *record = compare.record;
  if (!compare.opcode) return kNoSpecialKey;
  return IfrField<uint16_t>(compare.opcode, KeyOffset(compare.opcode));
}
