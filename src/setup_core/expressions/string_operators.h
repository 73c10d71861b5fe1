// The expression operators that take or make strings.
#pragma once

#include <optional>

#include "setup_core/expressions/expression_value.h"

// Applies `op` to the stack. Strings are those of `package`, to which new ones are added. Nothing
// when the opcode is not one of these operators.
std::optional<EFI_STATUS> ApplyStringOperator(const IfrOp* op, EFI_HII_HANDLE package,
                                              ExpressionStack& stack);
