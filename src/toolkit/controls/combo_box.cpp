#include "toolkit/controls/combo_box.h"

#include "toolkit/containers/page_container.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/option_markup.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/layout_manager.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;
constexpr int kButtonMargins = 3;  // the button stands this many margins from the right edge

}  // namespace

CComboBox::CComboBox(CWidget* parent)
    : CInteractiveControl(parent),
      label_(CreateLabel(Content())),
      button_(CreateControl<CTextButton>(Content())),
      list_(CreateControl<CListBox>(GetWidget())) {
  Content()->SetClipChildren(false);
  Box().frame = kOpaqueWhite;
  GetWidget()->SetDrawFill(true);
  ShowFrameAndButton();

  KeepOnOneLine(*label_);
  label_->GetWidget()->SetAutoSizeHeight(true);
  label_->GetWidget()->SetWidth(kInitialLabelWidth);

  button_->SetCallbackUser(this);
  button_->SetCallback([this](void*, OwnerEvent event, void*) { OnButtonEvent(event); });
  list_->SetCallback([this](void*, OwnerEvent event, void* value) { OnListEvent(event, value); });
  SetListShown(false);
}

CComboBox::~CComboBox() {
  if (open_) gTransitionIdle = true;
}

void CComboBox::ApplyAttributes(AttributeList attributes) {
  RestoreColors();
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ApplyOwnAttribute(attribute);
  list_->Style().font = Style().font;
  list_->Style().font_size = Style().font_size;
  list_->Style().text[Look::kDisabled] = Style().text[Look::kDisabled];
  ApplyFont(Style(), *label_);
  if (const Argb color = Style().background[Look::kNormal]) {
    label_->GetWidget()->SetBackgroundColor(color);
  }
  PlaceParts();
}

void CComboBox::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  switch (attribute.Id()) {
    case AttributeId::kTextAlignA:
      return label_->SetVAlign(attribute.AsEnum<Alignment>());
    case AttributeId::kLabelX:
      return label_->GetWidget()->SetX(attribute.AsInt());
    case AttributeId::kLabelRightInset:
      return label_->SetRightInset(attribute.AsInt());
    case AttributeId::kPictureFile:
      return button_->SetNormalImageRef(attribute.AsGuid(), 0);
    case AttributeId::kPictureFileFocused:
      return button_->SetFocusImage(attribute.AsGuid(), 0);
    case AttributeId::kPictureFileHover:
      return button_->SetHoverImage(attribute.AsGuid(), 0);
    case AttributeId::kButtonHeight:
      return button_->GetWidget()->SetHeight(attribute.AsInt());
    case AttributeId::kButtonWidth:
      return button_->GetWidget()->SetWidth(attribute.AsInt());
    case AttributeId::kDropUp:
      may_drop_up_ = attribute.AsFlag();
      return;
    default:
      return list_->ApplyColorAttribute(attribute);
  }
}

void CComboBox::PlaceParts() {
  const CWidget* field = GetWidget();
  CWidget* button = button_->GetWidget();
  const int margin = kButtonMargins * field->GetHMargin();
  label_->GetWidget()->SetWidth(field->GetWidth() - 2 * margin - button->GetWidth());
  button->SetPosition({field->GetWidth() - margin - button->GetWidth(),
                       (field->GetHeight() - button->GetHeight()) / 2 - field->GetVMargin()});

  const int rows = std::min(list_->GetItemCount(), CListBox::kMostVisibleRows);
  list_->GetWidget()->SetPosition({0, ListTopBelow()});
  list_->GetWidget()->SetSize(field->GetWidth(), rows * label_->GetWidget()->GetHeight());
}

void CComboBox::SetValueRecord(ValueRecord record) {
  CBaseControl::SetValueRecord(record);
  list_->SetValueRecord(std::move(record));
}

void CComboBox::SetValueKind(ValueType kind) {
  CBaseControl::SetValueKind(kind);
  list_->SetValueKind(kind);
}

void CComboBox::SetData(ValueData data) {
  CBaseControl::SetData(data);
  list_->SetData(std::move(data));
  const int index = GetValueKind() == ValueType::kOptionText ? ReadValue<int16_t>(GetData()) : 0;
  const auto* options = std::get_if<OptionList>(&GetValueRecord());
  if (!options || index < 0 || index >= std::ssize(options->entries)) return;
  if (const auto& option = options->entries[index].text) ShowOption(*options, *option);
}

void CComboBox::ShowOption(const OptionList& options, std::u16string_view option) {
  auto text =
      FormatValueText(MakeTextValue(options.title ? *options.title : option), GetValueKind());
  if (!text) return;

  const auto fixed =
      GetValueKind() == ValueType::kOptionText ? ParseFixedTextMarkup(options) : std::nullopt;
  const auto colored = ParseOptionColourMarkup(option);
  if (!fixed && colored && colored->text.empty()) return;

  RestoreColors();
  if (fixed) {
    text = fixed->text;
    Recolor(*fixed);
  } else if (colored) {
    text = colored->text;
    Recolor(*colored);
  }
  if (std::exchange(shows_fixed_text_, fixed.has_value()) != shows_fixed_text_)
    ShowFrameAndButton();
  if (!text->empty()) ShowText(*text);
  UpdateVisualState();
}

// The label takes the height of its text, and is kept level with the button.
void CComboBox::ShowText(std::u16string_view text) {
  label_->SetText(text);
  CWidget* label = label_->GetWidget();
  label->SetY((GetWidget()->GetHeight() - label->GetHeight()) / 2 - GetWidget()->GetVMargin());
}

void CComboBox::Recolor(const FixedText& fixed) {
  own_colors_ = Colors{Style().text, Style().fill};
  for (const Look look : {Look::kNormal, Look::kFocused, Look::kHover}) {
    Style().text[look] = fixed.color;
  }
}

void CComboBox::Recolor(const ColoredOption& colored) {
  Recolor(FixedText{.color = colored.text_color});
  Style().text[Look::kHoverFocused] = colored.text_color;
  for (const Look look : {Look::kNormal, Look::kFocused, Look::kHoverFocused}) {
    Style().fill[look] = colored.background;
  }
}

void CComboBox::RestoreColors() {
  if (!own_colors_) return;
  Style().text = own_colors_->text;
  Style().fill = own_colors_->fill;
  own_colors_.reset();
}

void CComboBox::ShowFrameAndButton() {
  GetWidget()->SetDrawShadow(!shows_fixed_text_);
  GetWidget()->SetDrawBorder(!shows_fixed_text_);
  button_->SetState(shows_fixed_text_ ? ControlState::kHidden : GetState());
}

void CComboBox::SetState(ControlState state) {
  if (open_ && state != ControlState::kNormal) CloseList();
  CInteractiveControl::SetState(state);
  ShowFrameAndButton();
}

CWidget* CComboBox::GetContentWidget() { return label_->GetWidget(); }

// A look counts only when it has a text colour.
void CComboBox::UpdateVisualState() {
  const PerLook<Argb>& text = Style().text;
  Look look = Look::kNormal;
  if (GetState() == ControlState::kDisabled && text[Look::kDisabled] != kNoColor) {
    look = Look::kDisabled;
  } else if (IsHovered() && text[Look::kHover] != kNoColor) {
    look = IsFocused() ? Look::kHoverFocused : Look::kHover;
  } else if (IsFocused() && text[Look::kFocused] != kNoColor) {
    look = Look::kFocused;
  }
  const bool borrows_hover = look == Look::kHoverFocused && text[look] == kNoColor;
  ShowTextColor(*label_, text[borrows_hover ? Look::kHover : look]);

  const BoxStyle before = Box();
  if (Style().frame[look] != kNoColor) Box().frame = Style().frame[look];
  if (Style().fill[look] != kNoColor) Box().fill = Style().fill[look];
  if (Box().frame != before.frame || Box().fill != before.fill) GetWidget()->QueueRedraw();
}

void CComboBox::OpenList() {
  CWidget* list = list_->GetWidget();
  const bool above = may_drop_up_ && !FitsBelow();
  list->SetPosition({0, above ? -list->GetHeight() - ScaledY(kGapAbove) : ListTopBelow()});
  SetListShown(true);
  if (list_->Style().text[Look::kFocused] != kNoColor) list_->HighlightSelection();

  // The list must be painted over the rows that follow this one.
  if (CControl* row = GetWidget()->GetAncestorDelegate()) row->GetWidget()->BringToFront();
  GetWidget()->BringToFront();
  open_ = true;
  gTransitionIdle = false;
}

void CComboBox::CloseList() {
  open_ = false;
  SetListShown(false);
  CWidget* parent = GetWidget()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyItemOrder(*parent);
  GetWidget()->PostMessage(WidgetMessage::kRestoreItemOrder);
  GetWidget()->PostMessage(WidgetMessage::kPopupClosed);
  gTransitionIdle = true;
}

void CComboBox::SetListShown(bool shown) {
  CWidget* list = list_->GetWidget();
  list->SetVisible(shown);
  list->SetFocusable(shown);
  list->SetPointerTarget(shown);
  shown ? list->BringToFront() : list->SendToBack();
}

// The room is that of the control around the row in which the box stands.
bool CComboBox::FitsBelow() const {
  const CControl* row = GetWidget()->GetAncestorDelegate();
  const CControl* room = row ? row->GetWidget()->GetAncestorDelegate() : nullptr;
  return !room || GetWidget()->GetAbsY() + ListTopBelow() + list_->GetWidget()->GetHeight() <=
                      room->GetWidget()->GetBounds().bottom;
}

int CComboBox::ListTopBelow() const { return GetWidget()->GetHeight() + ScaledY(kGapBelow); }

bool CComboBox::OnKey(KeyAction action) {
  if (open_) {
    if (action != KeyAction::kLeft && action != KeyAction::kRight) return list_->OnKey(action);
    CloseList();
  } else if (action == KeyAction::kEnter) {
    OpenList();
  } else if (action == KeyAction::kPlus || action == KeyAction::kMinus) {
    list_->ChooseNeighbour(list_->GetSelectedIndex(), action == KeyAction::kPlus ? 1 : -1);
  } else {
    return CBaseControl::OnKey(action);
  }
  return true;
}

void CComboBox::OnClick(const PointerEvent&) {
  if (!IsActive()) return;
  UpdateVisualState();
  open_ ? CloseList() : OpenList();
}

void CComboBox::OnPointerReleasedElsewhere(const PointerEvent& event) {
  if (!IsActive() || !event.target || event.target == button_->GetWidget()) return;
  if (open_ && !list_->Holds(event.target)) CloseList();
}

void CComboBox::OnFocusOut() {
  CBaseControl::OnFocusOut();
  if (open_) CloseList();
  UpdateVisualState();
}

void CComboBox::OnButtonEvent(OwnerEvent event) {
  if (event != OwnerEvent::kActivated) return;
  if (open_) return CloseList();
  GetEventLoop().SetFocus(GetWidget());
  OpenList();
}

void CComboBox::OnListEvent(OwnerEvent event, void* parameter) {
  if (event == OwnerEvent::kDismissed && open_) CloseList();
  if (event != OwnerEvent::kActivated) return;
  CloseList();
  SendOwnerEvent(event, parameter);
}
