#include "toolkit/controls/text_field.h"

#include "support/bytes.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/values/value_text.h"

CTextField::CTextField(CWidget* parent)
    : CInteractiveControl(parent), label_(CreateLabel(Content())) {
  label_->SetVAlign(Alignment::kStart);
}

CTextField::~CTextField() { WipeTexts(); }

void CTextField::WipeTexts() {
  WipeMemory(MutableData().data(), MutableData().size());
  if (edit_) WipeText(*edit_);
  if (shown_) WipeText(*shown_);
  edit_.reset();
  shown_.reset();
}

// What was deleted from the text still lies behind its end.
void CTextField::WipeText(std::u16string& text) {
  text.resize(text.capacity());
  WipeMemory(text.data(), text.size() * sizeof(char16_t));
}

void CTextField::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kTextAlignA)
      label_->SetVAlign(attribute.AsEnum<Alignment>());
    if (attribute.Id() == AttributeId::kLabelX) label_->GetWidget()->SetX(attribute.AsInt());
  }
  ApplyFont(Style(), *label_);
  ShowTextColor(*label_, Style().text[Look::kNormal]);
  AdoptBackground();
}

void CTextField::SetValueKind(ValueType kind) {
  CBaseControl::SetValueKind(kind);
  const ValueRecord& record = GetValueRecord();
  if (std::holds_alternative<std::monostate>(record)) return;

  const auto* text_limits = std::get_if<TextLimits>(&record);
  if (const auto limits = Limits()) {
    base_ = std::get_if<NumberRange>(&record)->base;
    lengths_ = limits->Lengths();
  } else if (text_limits && (kind == ValueType::kText || kind == ValueType::kPasswordText)) {
    lengths_ = *text_limits;
  } else {
    lengths_ = {};
  }
}

void CTextField::SetData(ValueData data) {
  WipeTexts();
  CBaseControl::SetData(std::move(data));
  if (!GetData().empty()) {
    shown_ = FormatValueText(GetData(), GetValueKind(), base_);
    RestoreEditText();
    ShowValue();
  }
  FitToLabel(*label_, /*collapse_when_empty=*/false);
}

CWidget* CTextField::GetContentWidget() { return label_->GetWidget(); }

std::optional<NumberLimits> CTextField::Limits() const {
  const auto* range = std::get_if<NumberRange>(&GetValueRecord());
  if (!range || !IsIntegerType(GetValueKind())) return std::nullopt;
  return NumberLimits(*range, GetValueKind());
}

void CTextField::RestoreEditText() {
  if (!shown_ || lengths_.maximum_length == 0) return;
  // With room for the longest text, typing never moves it and leaves no copy behind.
  if (!edit_) edit_.emplace().reserve(lengths_.maximum_length);
  edit_->assign(*shown_, 0, lengths_.maximum_length);
}

void CTextField::HideKeyboardUnlessPressed() {
  if (!IsOnScreenKeyboardWindowPressed()) HideOnScreenKeyboard();
}
