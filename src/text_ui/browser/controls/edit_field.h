#pragma once

#include <cstddef>

#include "text_ui/browser/controls/form_control.h"
#include "text_ui/typed_text.h"

// A value that is typed in place, on the control's own row. The first character typed replaces it.
class EDIT_FIELD_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  // Losing the focus drops what was typed.
  EFI_STATUS SetFocus(bool focus) override;

 protected:
  // Also flushes the screen.
  EFI_STATUS DrawContents() override;

  // These redraw the field; EFI_UNSUPPORTED when it is full or empty.
  EFI_STATUS TypeCharacter(char16_t character);
  EFI_STATUS EraseCharacter();

  TypedText text_;
};
