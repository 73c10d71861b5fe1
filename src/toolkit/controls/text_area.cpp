#include "toolkit/controls/text_area.h"

#include <algorithm>

#include "toolkit/controls/label_style.h"
#include "toolkit/host.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/text/text_measure.h"

namespace {

constexpr size_t kMostLines = 9;
constexpr float kLineGap = 26;
// Where the text is taken to start when a click is turned into a caret position.
constexpr PixelPoint kClickOrigin{15, 5};

}  // namespace

CTextArea::CTextArea(CWidget* parent) : CTextField(parent) {
  GetLabel()->SetLineSpacing(1, kLineGap);
  GetLabel()->SetCaretShown(true);
}

void CTextArea::ApplyAttributes(AttributeList attributes) {
  CTextField::ApplyAttributes(attributes);
  int reduction = 0;
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kHMargin || attribute.Id() == AttributeId::kLabelX) {
      reduction += 2 * attribute.AsInt();
    }
  }
  GetLabel()->SetRightInset(reduction);
}

void CTextArea::ShowValue() {
  caret_ = std::min(caret_, edit_.value_or(u"").size());
  GetLabel()->SetCaretIndex(caret_);
  GetLabel()->SetText(shown_.value_or(u""));
}

void CTextArea::ShowEditText() {
  if (!edit_) return;
  caret_ = std::min(caret_, edit_->size());
  GetLabel()->SetCaretIndex(caret_);
  GetLabel()->SetText(*edit_);
}

void CTextArea::ShowCaret(bool shown) {
  GetLabel()->SetCaretShown(shown);
  GetLabel()->GetWidget()->QueueRedraw();
}

void CTextArea::UpdateVisualState() {
  Look look = IsFocused() ? Look::kFocused : Look::kNormal;
  if (GetState() == ControlState::kDisabled) look = Look::kDisabled;
  ShowBackground(look);
  ShowTextColor(*GetLabel(), Style().text[look]);
}

bool CTextArea::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kTab:
      return false;
    case KeyAction::kLeft:
      if (caret_ > 0) --caret_;
      break;
    case KeyAction::kRight:
      if (edit_) ++caret_;
      break;
    case KeyAction::kUp:
    case KeyAction::kDown:
      MoveCaretLine(action);
      break;
    case KeyAction::kBackspace:
      if (edit_ && caret_ > 0) edit_->erase(--caret_, 1);
      break;
    default:
      return GetKeyScanCode() != 0 || TypeCharacter();
  }
  ShowEditText();
  return true;
}

bool CTextArea::TypeCharacter() {
  const char16_t character = GetKeyChar() == u'\r' ? u'\n' : GetKeyChar();
  if (character < u' ' && character != u'\n') return false;
  if (!IsFull()) Insert(character);
  return true;
}

void CTextArea::Insert(char16_t character) {
  edit_->insert(caret_++, 1, character);
  ShowEditText();
  if (CountLines() <= kMostLines) return;
  edit_->erase(--caret_, 1);
  ShowEditText();
  toolkit_host::WarnOfLineLimit();
}

// The caret needs a line of its own after a final line feed.
size_t CTextArea::CountLines() const {
  return GetLabel()->GetLayout().CountLines() + (edit_->ends_with(u'\n') ? 1 : 0);
}

void CTextArea::MoveCaretLine(KeyAction direction) {
  const CTextLayout& layout = GetLabel()->GetLayout();
  const auto lines = layout.Lines();
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [this](const TextLine& each) { return each.end >= caret_; });
  if (line == lines.end()) return;
  const size_t target = (line - lines.begin()) + (direction == KeyAction::kUp ? -1 : 1);
  if (target >= lines.size()) return;

  const auto before_caret =
      layout.GetText().substr(line->start, caret_ - std::min(caret_, line->start));
  caret_ = layout.CaretColumnAt(direction, target,
                                MeasureTextWidth(before_caret, GetLabel()->GetFont()));
}

void CTextArea::PlaceCaretAt(int x, int y) {
  const CTextLayout& layout = GetLabel()->GetLayout();
  const auto lines = layout.Lines();
  if (layout.GetText().empty()) return;
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [y](const TextLine& each) { return each.baseline >= y; });
  caret_ =
      line == lines.end() ? layout.GetText().size() : layout.CharIndexAt(line - lines.begin(), x);
}

void CTextArea::OnClick(const PointerEvent& event) {
  if (!IsActive()) return;
  if (edit_) PlaceCaretAt(event.x - kClickOrigin.x, event.y - kClickOrigin.y);
  ShowEditText();
  ShowOnScreenKeyboardForInput(OnScreenKeyboardMode::kText);
  UpdateVisualState();
}

void CTextArea::OnPointerReleasedElsewhere(const PointerEvent&) {
  if (IsActive()) HideKeyboardUnlessPressed();
}

void CTextArea::OnFocusIn() {
  CTextField::OnFocusIn();
  ShowCaret(true);
}

void CTextArea::OnFocusOut() {
  if (edit_ && !edit_->empty()) MutableData() = MakeTextValue(*edit_);
  CTextField::OnFocusOut();
  ShowCaret(false);
  HideOnScreenKeyboard();
}
