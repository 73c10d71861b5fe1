#include "front_end/forms/mirrored_control.h"

#include "setup_core/controls/condition_compare.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"

namespace {

std::u16string TextOrNothing(EFI_HII_HANDLE strings, uint16_t id) {
  return id == 0 ? u"" : GetHiiText(strings, id);
}

}  // namespace

MirroredControl::MirroredControl(const CONTROL_RECORD& control)
    : record(control),
      strings_(control.hii_handle),
      prompt_id_(GetControlPromptId(control)),
      help_id_(control.help_id) {
  key = GetConditionCompareValue(record, &special);
  if (key == kNoSpecialKey) special = nullptr;
}

std::u16string MirroredControl::Prompt() const {
  return prompt ? *prompt : TextOrNothing(strings_, prompt_id_);
}

std::u16string MirroredControl::Help() const {
  return help ? *help : TextOrNothing(strings_, help_id_);
}

uint16_t GetControlPromptId(const CONTROL_RECORD& control) {
  return control.opcode ? IfrField<uint16_t>(control.opcode, ifr_offset::kPrompt) : 0;
}

std::u16string GetControlPrompt(const CONTROL_RECORD& control) {
  return TextOrNothing(control.hii_handle, GetControlPromptId(control));
}
