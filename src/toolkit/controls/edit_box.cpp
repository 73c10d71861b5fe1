#include "toolkit/controls/edit_box.h"

#include <algorithm>

#include "support/text.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/host.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/text/text_measure.h"
#include "toolkit/values/value_text.h"

uint64_t gEditKeyFlags = 0;

namespace {

constexpr char16_t kMask = u'*';

}  // namespace

CEditBox::CEditBox(CWidget* parent) : CTextField(parent) {
  GetWidget()->SetDrawShadow(true);
  GetWidget()->SetDrawFill(true);
  GetWidget()->SetDrawBorder(true);
  Box().frame = Style().frame[Look::kNormal];
  Box().fill = Style().fill[Look::kNormal];
  // A long value stays on the field's one line; ShowLine cuts it to the field.
  GetLabel()->SetMultiLine(false);
  GetLabel()->SetWordBreak(false);
}

void CEditBox::ApplyAttributes(AttributeList attributes) {
  CTextField::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kCommitAtOnce) commit_at_once_ = true;
  }
  // The font may have changed, and with it what fits.
  if (shown_) ShowCurrentText();
}

void CEditBox::ShowValue() {
  if (IsPassword()) return ShowEditText();
  ShowLine(shown_.value_or(u""));
}

void CEditBox::ShowEditText() {
  if (edit_) ShowLine(IsPassword() ? std::u16string(edit_->size(), kMask) : *edit_);
}

void CEditBox::ShowCurrentText() {
  if (edit_) return ShowEditText();
  ShowValue();
}

// A text wider than the field shows its start, and while the field has the focus its end, where
// typing goes on.
void CEditBox::ShowLine(std::u16string_view text) {
  CTextLabel& label = *GetLabel();
  // The text keeps as far from the right edge as it starts from the left.
  const int indent = label.GetWidget()->GetX();
  const int room = std::min(label.GetWidget()->GetWidth(), Content()->GetWidth() - indent) - indent;
  if (room <= 0) return label.SetText(text);
  label.SetText(ElideToWidth(text, label.GetFont(), static_cast<float>(room),
                             IsFocused() ? KeptPart::kEnd : KeptPart::kStart));
}

std::u16string_view CEditBox::WholeText() const {
  if (IsPassword()) return {};
  if (edit_) return *edit_;
  return shown_ ? std::u16string_view(*shown_) : std::u16string_view();
}

bool CEditBox::IsCut() const { return !IsPassword() && GetLabel()->GetText() != WholeText(); }

void CEditBox::OnWidthChanged() {
  CTextField::OnWidthChanged();
  ShowCurrentText();
}

void CEditBox::OnFocusIn() {
  CTextField::OnFocusIn();
  ShowCurrentText();
}

void CEditBox::UpdateVisualState() {
  const Look look = CurrentLook();
  const Look color_look = look == Look::kHoverFocused ? Look::kHover : look;
  ShowBackground(color_look);
  ShowTextColor(*GetLabel(), Style().text[color_look]);

  if (Box().frame == Style().frame[look] && Box().fill == Style().fill[look]) return;
  Box().frame = Style().frame[look];
  Box().fill = Style().fill[look];
  GetWidget()->QueueRedraw();
}

bool CEditBox::OnKey(KeyAction action) {
  const bool handled = HandleKey(action);
  if (handled) ShowEditText();
  return handled;
}

bool CEditBox::HandleKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kTab:
      return CBaseControl::OnKey(action);
    case KeyAction::kEnter:
      return Commit();
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      return HandleSign(action);
    case KeyAction::kBackspace:
      return Backspace();
    case KeyAction::kEscape:
      // While the on-screen keyboard is open, Esc closes only the keyboard: what was typed stays to
      // be committed, where passing it on would leave the form and throw that away.
      return DismissOnScreenKeyboard() || CBaseControl::OnKey(action);
    case KeyAction::kSpace:
      // A blank is a character of a password too: the text-mode setup, where passwords are set,
      // takes any character from a space to '~' into one, so this field must be able to type it.
      if (IsPassword()) return TypeCharacter(action);
      if (!IsText() || IsFull()) return false;
      Append(u' ');
      modified_ = true;
      return true;
    default:
      return GetKeyScanCode() != 0 ? CBaseControl::OnKey(action) : TypeCharacter(action);
  }
}

// In a text or a password '+' and '-' are characters like any other; they step numbers only.
bool CEditBox::HandleSign(KeyAction action) {
  if (IsPassword()) {
    return GetKeyScanCode() == 0 && !IsFull() && TypePasswordCharacter(action, GetKeyChar());
  }
  if (IsText()) return TypeCharacter(KeyAction::kLetter);
  if (!Limits() || !shown_) return false;
  StepValue(action);
  if (commit_at_once_) Commit();
  return true;
}

bool CEditBox::Backspace() {
  if (!edit_ || edit_->empty()) return false;
  char16_t character = GetKeyChar();
  if (!modified_) SendOwnerEvent(OwnerEvent::kEditing);
  if (edit_ && !edit_->empty()) edit_->pop_back();
  modified_ = true;
  if (IsPassword()) SendOwnerEvent(OwnerEvent::kBackspace, &character);
  return true;
}

bool CEditBox::TypeCharacter(KeyAction action) {
  const char16_t character = GetKeyChar();
  const bool replaces_text = commit_at_once_ && !modified_;
  if (!edit_ || character < u' ' || (IsFull() && !replaces_text)) return false;

  SendOwnerEvent(OwnerEvent::kEditing);
  if (replaces_text && edit_) edit_->clear();
  modified_ = true;
  if (IsPassword()) return TypePasswordCharacter(action, character);

  if (IsText() || IsAsciiDigit(character)) {
    Append(character);
  } else if (base_ == DisplayBase::kHexadecimal && HexDigitValue(character)) {
    Append(ToAsciiUpper(character));
  }
  return true;
}

bool CEditBox::TypePasswordCharacter(KeyAction action, char16_t character) {
  SendOwnerEvent(OwnerEventForKey(action), &character);
  if (character == 0 || character == kRejectedCharacter) return false;
  Append(character);
  return true;
}

// The owner has just been called and may have set another value, so the room is tested again.
void CEditBox::Append(char16_t character) {
  if (!IsFull()) edit_->push_back(character);
}

void CEditBox::StepValue(KeyAction action) {
  SendOwnerEvent(OwnerEvent::kEditing);
  const auto limits = Limits();
  const auto value = ParseIntegerText(shown_.value_or(u""), GetValueKind(), base_);
  if (!limits || !value) return;
  ReplaceNumber(action == KeyAction::kPlus ? limits->StepUp(*value) : limits->StepDown(*value));
}

void CEditBox::ReplaceNumber(uint64_t value) {
  const std::u16string text = FormatIntegerValue(value, GetValueKind(), base_);
  if (text.size() <= lengths_.maximum_length) shown_ = edit_ = text;
}

bool CEditBox::Commit() {
  // Whatever the owner or a message box does takes the focus away, which must not commit again.
  modified_ = false;
  if (!edit_ || IsPassword()) HideOnScreenKeyboard();
  if (!edit_) return false;
  if (IsPassword()) return CommitPassword();

  // A driver that refuses the value may say so in a box of its own before the report returns: the
  // keyboard stays up until then, so that its Enter can answer the box.
  if (!IsText()) {
    CommitNumber();
  } else if (edit_->size() >= lengths_.minimum_length) {
    ReportText();
  } else {
    RestoreEditText();
  }
  HideOnScreenKeyboard();
  ShowEditText();
  return true;
}

bool CEditBox::CommitPassword() {
  const bool moved_on = GetWidget()->OfferKeyToAncestors(KeyAction::kDown);
  if (edit_ && toolkit_host::WantsPasswordOnEnter(GetCallbackUser())) ReportText();
  return moved_on;
}

void CEditBox::CommitNumber() {
  const auto limits = Limits();
  const auto typed = ParseIntegerText(*edit_, GetValueKind(), base_);
  const bool too_short = edit_->size() < lengths_.minimum_length;
  if (!limits || (!typed && edit_->empty() && !too_short)) return RestoreEditText();

  if (too_short || !typed || !limits->Contains(*typed)) {
    RestoreEditText();
    ShowEditText();
    return toolkit_host::ReportInvalidNumber(GetCallbackUser());
  }

  uint64_t value = limits->AlignToStep(*typed);
  if (value != *typed) ReplaceNumber(value);
  if (!HasCallback() || !GetWidget()->IsFocusable()) return;
  shown_ = edit_;
  SendOwnerEvent(OwnerEvent::kActivated, &value);
}

void CEditBox::CommitIfDue() {
  if (commit_at_once_ && modified_) Commit();
}

void CEditBox::ReportText() {
  std::u16string padded(lengths_.maximum_length, u'\0');
  edit_->copy(padded.data(), padded.size());
  SendOwnerEvent(OwnerEvent::kActivated, padded.data());
  WipeText(padded);
}

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsActive()) return;
  auto mode = OnScreenKeyboardMode::kDecimal;
  if (base_ == DisplayBase::kHexadecimal) mode = OnScreenKeyboardMode::kHexadecimal;
  if (IsText() || IsPassword()) mode = OnScreenKeyboardMode::kText;
  ShowOnScreenKeyboardForInput(mode);
  UpdateVisualState();
}

void CEditBox::OnPointerReleasedElsewhere(const PointerEvent&) {
  if (!IsActive()) return;
  HideKeyboardUnlessPressed();
  CommitIfDue();
  UpdateVisualState();
}

void CEditBox::OnFocusOut() {
  CBaseControl::OnFocusOut();
  if (edit_ && edit_->empty()) {
    RestoreEditText();
    ShowEditText();
  }
  CommitIfDue();
  ShowCurrentText();
  UpdateVisualState();
  HideOnScreenKeyboard();
}
