#include "front_end/forms/mirrored_control.h"

#include "setup_core/controls/condition_compare.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"

MirroredControl::MirroredControl(const CONTROL_RECORD& control) : record(control) {
  key = GetConditionCompareValue(record, &special);
  if (key == kNoSpecialKey) special = nullptr;
}

std::u16string MirroredControl::Prompt() const {
  return prompt ? *prompt : GetControlPrompt(record);
}

std::u16string MirroredControl::Help() const {
  if (help) return *help;
  return record.help_id == 0 ? u"" : GetHiiText(record.hii_handle, record.help_id);
}

uint16_t GetControlPromptId(const CONTROL_RECORD& control) {
  return control.opcode ? IfrField<uint16_t>(control.opcode, ifr_offset::kPrompt) : 0;
}

std::u16string GetControlPrompt(const CONTROL_RECORD& control) {
  const uint16_t id = GetControlPromptId(control);
  return id == 0 ? u"" : GetHiiText(control.hii_handle, id);
}
