#pragma once

#include "text_ui/browser/controls/form_control.h"
#include "text_ui/typed_text.h"

// A string, edited in a pop-up box. Esc in the box submits the text as it was.
class STRING_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  // EFI_ABORTED when the new text is too short or the form's driver refuses it.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  TypedText StoredText() const;
  TypedText EditStringInPopup() const;
};
