#include "front_end/dialogs/password_dialog.h"

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/dialogs/message_box.h"
#include "front_end/dialogs/password_change.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/password_dialog.h"
#include "resources/strings/common.h"
#include "resources/strings/dialogs.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/password_value.h"
#include "support/bytes.h"
#include "support/text.h"
#include "toolkit/controls/edit_box.h"

namespace {

using namespace password_dialog;

// Keeps what is typed to itself: its control is given only stand-ins, so that there is one copy to
// wipe.
class PasswordBoxItem final : public PageModelItem {
 public:
  explicit PasswordBoxItem(const CONTROL_RECORD& control)
      : buffer_(GetControlStorageWidth(control) / sizeof(char16_t)),
        ignores_case_(IsEnginePasswordQuestion(control)) {}
  ~PasswordBoxItem() override { WipeMemory(buffer_.data(), buffer_.size() * sizeof(char16_t)); }

  std::u16string_view text() const { return {buffer_.data(), length_}; }

  std::optional<ValueRecord> BuildNodeOptions() override {
    return TextLimits{0, static_cast<uint16_t>(buffer_.size())};
  }

  std::optional<ItemValue> GetItemText() override {
    if (length_ != 0) return std::nullopt;
    return ItemValue{ValueType::kPasswordText, MakeTextValue(u"")};
  }

  void OnKey(KeyAction action, void* parameter) override {
    char16_t& character = *static_cast<char16_t*>(parameter);
    if (action == KeyAction::kBackspace) {
      if (length_ != 0) buffer_[--length_] = u'\0';
    } else if (character >= u' ' && character <= u'~' && length_ < buffer_.size()) {
      buffer_[length_++] = ignores_case_ ? ToAsciiUpper(character) : character;
      character = u'*';
    } else {
      character = kRejectedCharacter;
    }
  }

 private:
  std::vector<char16_t> buffer_;
  size_t length_ = 0;
  const bool ignores_case_;
};

class OkItem final : public TextItem {
 public:
  OkItem() : TextItem(StringId::kOk) {}

  bool IsBound() const override { return true; }
  void OnActivated(const void*) override {
    pressed = true;
    EndModalRun();
  }

  bool pressed = false;
};

NodePtr BuildPasswordPage() { return BuildPage(kPage); }

struct PasswordItems {
  const PasswordBoxItem& current;
  const PasswordBoxItem& fresh;
  const PasswordBoxItem& repeated;
  const OkItem& ok;
};

// Gives the boxes of a new page the control's limits, and leaves the box for the current password
// out when there is none to ask for.
PasswordItems BindPasswordItems(PageModelNode& page, const CONTROL_RECORD& control) {
  const auto node = [&](NodeId id) -> PageModelNode& { return *FindNodeById(page, id); };
  const PasswordItems items = {.current = node(kCurrent).SetItem<PasswordBoxItem>(control),
                               .fresh = node(kNew).SetItem<PasswordBoxItem>(control),
                               .repeated = node(kRepeated).SetItem<PasswordBoxItem>(control),
                               .ok = node(kOk).SetItem<OkItem>()};
  if (!IsCurrentPasswordRequired(control)) {
    for (const NodeId id : {kCurrentLabel, kCurrent}) {
      node(id).item()->StoreState(ControlState::kHidden);
    }
    ApplyPageAttributes(page, kLooksWithoutCurrent);
  }
  return items;
}

// One attempt with empty boxes. Nothing when it is cancelled.
std::optional<PasswordCheckResult> AskForPasswords(const CONTROL_RECORD& control) {
  const NodePtr page = BuildPasswordPage();
  const PasswordItems items = BindPasswordItems(*page, control);

  ShowPage(page.get());
  RunModalDialog();
  // The control's driver may have a question of its own, which must stay in front.
  ReturnToCurrentPage();
  if (!items.ok.pressed) return std::nullopt;
  return CheckAndSetPassword(control,
                             {items.current.text(), items.fresh.text(), items.repeated.text()});
}

bool OfferRetry(uint16_t reason_id) {
  return ShowMessageBoxIds(StringId::kError, reason_id, Buttons::kOkCancel);
}

// Returns whether the dialog is to be shown again.
bool FollowUp(const CONTROL_RECORD& control, PasswordCheckResult result) {
  switch (result) {
    case PasswordCheckResult::kAccepted:
      break;
    case PasswordCheckResult::kClear:
      if (!ShowMessageBoxIds(StringId::kWarning, StringId::kClearOldPassword, Buttons::kOkCancel)) {
        return true;
      }
      return !StorePassword(control, u"") && OfferRetry(StringId::kInvalidPassword);
    case PasswordCheckResult::kInvalid:
      return OfferRetry(StringId::kInvalidPassword);
    case PasswordCheckResult::kWrongCurrent:
      return OfferRetry(StringId::kWrongCurrentPassword);
  }
  return false;
}

}  // namespace

void OpenPasswordDialog(const CONTROL_RECORD& control) {
  std::optional<PasswordCheckResult> result;
  do {
    result = AskForPasswords(control);
  } while (result && FollowUp(control, *result));
  RefreshCurrentPage();
}
