#include "setup_core/expressions/question_value.h"

#include <algorithm>

#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"

namespace {

size_t NumberWidth(const CONTROL_RECORD& question) {
  return std::min(GetIfrStorageWidth(question.opcode), sizeof(uint64_t));
}

const CONTROL_RECORD* FindCheckedQuestion(const CONTROL_RECORD& check) {
  const PAGE_RECORD* page = FindBoundPage(check.page_id);
  if (!page) return nullptr;
  const CONTROL_RECORD* previous = nullptr;
  for (const CONTROL_RECORD& control : PageControls(*page)) {
    if (!control.is_check()) {
      previous = &control;
    } else if (control.condition == check.condition) {
      return previous;
    }
  }
  return nullptr;
}

}  // namespace

EXPRESSION_VALUE GetQuestionValueForExpression(uint16_t question_id, uint32_t page_index) {
  uint64_t number = 0;
  if (const CONTROL_RECORD* question = FindQuestion(page_index, question_id)) {
    GetVariableValue(question->variable_index, GetIfrVarOffset(*question), NumberWidth(*question),
                     &number);
  }
  return EXPRESSION_VALUE::Number(number);
}

EFI_STATUS SetQuestionValueFromExpression(uint16_t question_id, uint32_t page_index,
                                          const EXPRESSION_VALUE& value) {
  const CONTROL_RECORD* question = FindQuestion(page_index, question_id);
  if (!question) return EFI_NOT_FOUND;
  return SetVariableValue(question->variable_index, GetIfrVarOffset(*question),
                          NumberWidth(*question), &value.number);
}

EFI_STATUS GetOwnQuestionValue(const CONTROL_RECORD& control, EXPRESSION_VALUE* value) {
  const CONTROL_RECORD* question = control.is_check() ? FindCheckedQuestion(control) : &control;
  if (!question) return EFI_UNSUPPORTED;
  if (!control.is_check() || question->kind != CONTROL_KIND_STRING) {
    *value = GetQuestionValueForExpression(question->question_id, control.page_id);
    return EFI_SUCCESS;
  }
  const std::u16string text = GetControlText(*question);
  if (text.empty()) return EFI_NOT_STARTED;
  *value = EXPRESSION_VALUE::String(AddStringInAllLanguages(question->hii_handle, text));
  return EFI_SUCCESS;
}
