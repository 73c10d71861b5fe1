// Recognising special controls. Such a control lies inside a condition that compares a question
// of a special variable with a key, and the setup data holds a record for that variable's GUID.
#pragma once

#include "setup_core/controls/special_record.h"
#include "setup_core/data/records.h"

// The variable of the question that the control's outermost condition begins by comparing; or 0.
uint32_t GetConditionVariableIndex(const CONTROL_RECORD& control);

struct ConditionCompare {
  EFI_IFR_OP_HEADER* opcode = nullptr;  // EQ_ID_VAL or EQ_ID_VAL_LIST; null for other controls.
  uint32_t variable_index = 0;          // The special variable.
  const SPECIAL_CONTROL_RECORD* record = nullptr;
};

// The outermost of the conditions around the control that compares a special variable.
ConditionCompare FindConditionCompare(const CONTROL_RECORD& control);

// The control's key, or kNoSpecialKey when it is no special control. `record`, unless null,
// receives the special variable's record.
uint16_t GetConditionCompareValue(const CONTROL_RECORD& control,
                                  const SPECIAL_CONTROL_RECORD** record = nullptr);
