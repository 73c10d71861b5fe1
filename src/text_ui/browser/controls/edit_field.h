#pragma once

#include <cstddef>

#include "text_ui/browser/controls/form_control.h"
#include "text_ui/typed_text.h"

// A value that is typed in place, on the control's own row. It starts from the stored value, and
// Enter stores the text. Backspace and the characters begin a change that Esc, Up and Down undo;
// only a numeric control takes characters, and the first replaces the value. A password question's
// text shows as "*".
class EDIT_FIELD_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  // Losing the focus drops what was typed.
  EFI_STATUS SetFocus(bool focus) override;
  // Keys only. EFI_UNSUPPORTED for a key that the field leaves to the frame.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 protected:
  // Also flushes the screen.
  EFI_STATUS DrawContents() override;

  // What the field does with a key, by its command. Redraws the field when it changes.
  EFI_STATUS EditFieldKey(KeyAction command, const KEY_CODE_DATA& key);
  // Puts back the text from before the change, and ends it.
  void CancelEditing();

  TypedText text_;

 private:
  void BeginEditing();

  TypedText saved_text_;  // What the text was before the change.
  char16_t echo_ = 0;     // Shown for each character in place of it; 0 for none.
};
