#include "text_ui/browser/controls/password.h"

#include <algorithm>

#include "resources/strings/common.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_index.h"
#include "support/text.h"
#include "text_ui/browser/controls/popup_entry.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/host.h"

namespace {

void ShowError(EngineMessageIndex message) { ShowQueryBox(gEngineMessages[message], kPostBoxOk); }

bool ConfirmClearing() {
  return ShowQueryBox(gEngineMessages[kMessageClearOldPassword], kPostBoxYesNo) ==
         kPostBoxFirstButton;
}

}  // namespace

TypedText ToStoredPassword(const CONTROL_RECORD& control, const TypedText& password) {
  TypedText stored = password;
  if (IsEnginePasswordQuestion(control) && !stored.empty()) {
    RaiseEncodePasswordHook(stored.data(), stored.bytes().size());
  }
  return stored;
}

bool PASSWORD_OBJECT::is_hdd_password() const {
  return record_.variable_index == kHddSecurityVariable;
}

EFI_STATUS PASSWORD_OBJECT::Press() {
  RunPasswordDialog();
  return EFI_SUCCESS;
}

void PASSWORD_OBJECT::RunPasswordDialog() {
  if (!AskCurrentPassword()) return;
  if (const auto password = AskNewPassword()) ChangePassword(*password);
}

std::optional<TypedText> PASSWORD_OBJECT::PromptPassword(uint16_t title_id) const {
  POPUP_EDIT_OBJECT box;
  box.Initialize(GetOwnText(title_id), GetIfrMaximum(record_.opcode));
  box.SetMasked(true);
  std::optional<TypedText> typed = RunPopupEditLoop(box);
  if (typed && IsEnginePasswordQuestion(record_)) {
    char16_t* first = typed->data();
    std::transform(first, first + typed->size(), first, ToAsciiUpper<char16_t>);
  }
  return typed;
}

bool PASSWORD_OBJECT::CheckOldPassword(const TypedText& typed) const {
  if (is_hdd_password()) return text_host::VerifyHddPassword(record_, typed.view());
  TypedText stored(typed.max_length());
  return !EFI_ERROR(ReadValue(stored.bytes())) && stored == ToStoredPassword(record_, typed);
}

bool PASSWORD_OBJECT::AskCurrentPassword() const {
  const bool is_set =
      is_hdd_password() ? text_host::HasHddPassword(record_) : IsPasswordSet(record_);
  if (!is_set) return true;

  const auto typed = PromptPassword(StringId::kEnterCurrentPassword);
  if (!typed) return false;
  if (CheckOldPassword(*typed)) return true;
  ShowError(kMessageInvalidPassword);
  return false;
}

std::optional<TypedText> PASSWORD_OBJECT::AskNewPassword() const {
  while (auto typed = PromptPassword(StringId::kCreateNewPassword)) {
    if (!typed->empty() || is_hdd_password()) return ConfirmNewPassword(*typed);
    if (!IsPasswordSet(record_)) {
      ShowError(kMessageInvalidPassword);
      break;
    }
    if (ConfirmClearing()) return typed;
  }
  return std::nullopt;
}

std::optional<TypedText> PASSWORD_OBJECT::ConfirmNewPassword(const TypedText& password) const {
  if (!password.empty() && password.size() < GetIfrMinimum(record_.opcode)) {
    ShowError(kMessageInvalidInputRange);
    return std::nullopt;
  }
  auto confirmation = PromptPassword(StringId::kConfirmNewPassword);
  if (!confirmation || *confirmation == password) return confirmation;
  ShowError(kMessageInvalidPassword);
  return std::nullopt;
}

void PASSWORD_OBJECT::ChangePassword(const TypedText& password) {
  SaveOldStringValue(&record_, password.view());
  SaveOldQuestionValue(&record_);
  const EFI_STATUS status = OnPasswordChanged(record_, password);
  text_host::RefreshHddSecurityVariable();
  if (!EFI_ERROR(status)) {
    NotifyDriver();
    return;
  }
  SaveOldStringValue(nullptr, {});
  SaveOldQuestionValue(nullptr);
  ShowError(kMessageInvalidPassword);
}
