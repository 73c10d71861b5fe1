#include "front_end/dialogs/password_change.h"

#include "post_boot/security/hdd_security.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "support/bytes.h"

namespace {

bool IsDrivePassword(const CONTROL_RECORD& control) {
  return control.variable_index == kHddSecurityVariable;
}

// A password as the control's variable holds it: encoded if it is the engine's, else as typed.
class StoredPassword {
 public:
  StoredPassword(const CONTROL_RECORD& control, std::u16string_view text)
      : control_(control), width_(GetControlStorageWidth(control)) {
    const bool encoded = IsEnginePasswordQuestion(control);
    value_ = DuplicateAndEncodePassword(encoded ? text : u"", width_);
    if (!encoded) text.copy(value_.data(), value_.size());
  }
  ~StoredPassword() { WipeMemory(value_.data(), value_.size() * sizeof(char16_t)); }

  bool IsInVariable() const {
    StoredPassword stored(control_, u"");
    return !EFI_ERROR(GetVariableValue(control_.variable_index, GetIfrVarOffset(control_), width_,
                                       stored.value_.data())) &&
           stored.value_ == value_;
  }

  EFI_STATUS Write() const {
    return SetVariableValue(control_.variable_index, GetIfrVarOffset(control_), width_,
                            value_.data());
  }

 private:
  const CONTROL_RECORD& control_;
  const size_t width_;
  std::u16string value_;
};

bool IsCurrentPassword(const CONTROL_RECORD& control, std::u16string_view text) {
  if (IsDrivePassword(control)) return !EFI_ERROR(CheckHddPasswordControl(control, text, true));
  return StoredPassword(control, text).IsInVariable();
}

bool HasValidLength(const CONTROL_RECORD& control, std::u16string_view text) {
  return text.size() >= GetIfrMinimum(control.opcode) &&
         text.size() <= GetIfrMaximum(control.opcode);
}

}  // namespace

bool IsCurrentPasswordRequired(const CONTROL_RECORD& control) {
  if (IsDrivePassword(control)) return !EFI_ERROR(CheckHddPasswordControl(control, u"", false));
  return IsPasswordSet(control);
}

PasswordCheckResult CheckAndSetPassword(const CONTROL_RECORD& control,
                                        const TypedPasswords& typed) {
  using enum PasswordCheckResult;
  if (typed.current.empty()) {
    if (IsCurrentPasswordRequired(control)) return kInvalid;
  } else if (!IsCurrentPassword(control, typed.current)) {
    return kWrongCurrent;
  } else if (typed.fresh.empty() && typed.repeated.empty() && !IsDrivePassword(control)) {
    return kClear;
  }
  if (typed.fresh != typed.repeated || !HasValidLength(control, typed.fresh)) return kInvalid;
  return StorePassword(control, typed.fresh) ? kAccepted : kInvalid;
}

bool StorePassword(const CONTROL_RECORD& control, std::u16string_view text) {
  SaveOldStringValue(&control, text);
  SaveOldQuestionValue(&control);
  EFI_STATUS status = IsDrivePassword(control) ? SetHddPasswordFromControl(control, text)
                                               : StoredPassword(control, text).Write();
  RefreshHddSecurityVariable();
  if (EFI_ERROR(status)) return false;
  if (!control.is_interactive()) return true;
  status = InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
  return !EFI_ERROR(status) || status == EFI_NOT_FOUND;
}
