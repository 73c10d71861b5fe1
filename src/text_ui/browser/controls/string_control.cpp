#include "text_ui/browser/controls/string_control.h"

#include <algorithm>

#include "setup_core/ifr/ifr_accessors.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/browser/controls/popup_entry.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/screen/text_layout.h"

TypedText STRING_OBJECT::StoredText() const {
  TypedText text(GetIfrMaximum(record_.opcode));
  ReadValue(text.bytes());
  return text;
}

EFI_STATUS STRING_OBJECT::DrawContents() {
  const TypedText text = StoredText();
  // Without a text to highlight, the prompt has to show the focus.
  DrawPrompt(text.empty() && focused_ ? ValueColors() : PromptColors());
  const std::u16string shown = Ellipsize(text.view(), height_ == 1 ? ValueCells() : SIZE_MAX);
  DrawText(ValueColumn(), ValueCells(), shown, focused_ ? ValueColors() : PromptColors());
  return EFI_SUCCESS;
}

size_t STRING_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  return std::max(FORM_CONTROL_OBJECT::GetControlHeight(frame),
                  CountRows(StoredText().view(), ValueCells(frame)));
}

TypedText STRING_OBJECT::EditStringInPopup() const {
  POPUP_EDIT_OBJECT box;
  box.Initialize(record_);
  box.SetText(StoredText().view());
  return RunPopupEditLoop(box).value_or(StoredText());
}

EFI_STATUS STRING_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return RefreshValueWhenDue();
  if (is_read_only() || CommandOf(action) != KeyAction::kEnter) return EFI_UNSUPPORTED;

  const TypedText text = EditStringInPopup();
  RequestBrowserRedraw();
  if (!text.empty() && text.size() < GetIfrMinimum(record_.opcode)) {
    ShowQueryBox(gEngineMessages[kMessageInvalidInputRange], kPostBoxOk);
    return EFI_ABORTED;
  }
  return EFI_ERROR(ChangeValue(text.bytes())) ? EFI_ABORTED : EFI_SUCCESS;
}
