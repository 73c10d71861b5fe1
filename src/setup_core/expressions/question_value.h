// Questions as expressions see them.
#pragma once

#include "setup_core/data/records.h"
#include "setup_core/expressions/expression_value.h"

// The first eight bytes of the question's working value, as a number. The question is looked for
// on the page and then in the rest of its form set; one that does not exist reads as 0.
EXPRESSION_VALUE GetQuestionValueForExpression(uint16_t question_id, uint32_t page_index);

// Stores the low bytes of `value` as the question's working value.
EFI_STATUS SetQuestionValueFromExpression(uint16_t question_id, uint32_t page_index,
                                          const EXPRESSION_VALUE& value);

// The value of THIS. In a check that is the question before it, and a string question gives its
// text: EFI_NOT_STARTED while that is empty, and EFI_UNSUPPORTED without a question.
EFI_STATUS GetOwnQuestionValue(const CONTROL_RECORD& control, EXPRESSION_VALUE* value);
