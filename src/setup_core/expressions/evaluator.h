// The evaluator of conditions and default expressions.
#pragma once

#include "setup_core/data/records.h"
#include "setup_core/expressions/expression_value.h"

// Evaluates the expression that follows `head`, a condition or a VALUE opcode; after any other
// opcode the result is undefined. Questions, rules and strings are those of the control's form
// set. On failure the result is undefined and the status is that of the operator that failed, or
// EFI_INVALID_PARAMETER when the expression leaves more than one value.
EFI_STATUS EvaluateExpression(const CONTROL_RECORD& control, const IfrOp* head,
                              EXPRESSION_VALUE* result);
