#pragma once

#include "text_ui/browser/controls/form_control.h"

// A prompt and a second text, both grey. It never takes the focus.
class TEXT_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  std::u16string SecondText() const;
  size_t SecondTextCells() const;

  uint16_t second_text_id_ = 0;
};
