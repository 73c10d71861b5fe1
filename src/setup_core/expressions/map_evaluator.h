// The read, write and default expressions of questions on form-map pages, which translate between
// a question's value and its storage.
#pragma once

#include "setup_core/data/records.h"
#include "setup_core/expressions/expression_value.h"

// Evaluates the expression that begins at `first`. Operators that these expressions do not
// support, or that lack their operands, are passed over.
EXPRESSION_VALUE EvaluateMapExpression(const IfrOp* first, const CONTROL_RECORD& control);

// Runs every such expression of the question. A read expression sets the question's value.
void RunMapExpressions(const CONTROL_RECORD& control);
