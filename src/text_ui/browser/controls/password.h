#pragma once

#include <optional>

#include "text_ui/browser/controls/buttons.h"
#include "text_ui/typed_text.h"

// A password, of which only the prompt is shown. Enter asks for the current password, if there is
// one, and then twice for the new one. An empty new password clears it.
class PASSWORD_OBJECT : public BUTTON_OBJECT {
 public:
  using BUTTON_OBJECT::BUTTON_OBJECT;

 private:
  EFI_STATUS Press() override;
  void RunPasswordDialog();

  bool is_hdd_password() const;
  // Nothing on Esc. The engine's own passwords come in upper case.
  std::optional<TypedText> PromptPassword(uint16_t title_id) const;
  bool CheckOldPassword(const TypedText& typed) const;

  // Each step shows its own error message.
  bool AskCurrentPassword() const;
  std::optional<TypedText> AskNewPassword() const;
  std::optional<TypedText> ConfirmNewPassword(const TypedText& password) const;
  void ChangePassword(const TypedText& password);
};

// The password as the control's variable holds it: the engine's own encoded, others as typed.
TypedText ToStoredPassword(const CONTROL_RECORD& control, const TypedText& password);
