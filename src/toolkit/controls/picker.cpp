/*
 * Swaps a one-line label for an editor of three fields with step buttons, Set and Cancel, and back
 * again. Opening copies the data into values_ through the subclass's ReadFields; steps change that
 * copy alone, within the limits RuleOf gives. CommitEditor writes the copy back and reports it,
 * while the other ways of closing leave the data as it was. open_ decides whether keys and height
 * changes concern the label or the editor, so it has to change at the right point of opening and
 * closing.
 */
#include "toolkit/controls/picker.h"

#include <algorithm>

#include "platform/format.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/picture_attributes.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/pack_layout.h"
#include "toolkit/values/value_text.h"

namespace {

// The pictures of a kind of button, for the normal, the hover and the focused look.
using ButtonPictures = std::array<PictureAttributes, 3>;
// ApplyPicture pairs these with the rows of ButtonPictures by index, so both must keep the same
// order.
constexpr Look kButtonLooks[] = {Look::kNormal, Look::kHover, Look::kFocused};

using enum AttributeId;
constexpr ButtonPictures kIncrementPictures = {
    {{kIncrementFile, kIncrementPackage, kIncrementId},
     {kIncrementFileHover, kIncrementPackageHover, kIncrementIdHover},
     {kIncrementFileFocused, kIncrementPackageFocused, kIncrementIdFocused}}};
constexpr ButtonPictures kDecrementPictures = {
    {{kDecrementFile, kDecrementPackage, kDecrementId},
     {kDecrementFileHover, kDecrementPackageHover, kDecrementIdHover},
     {kDecrementFileFocused, kDecrementPackageFocused, kDecrementIdFocused}}};
constexpr ButtonPictures kSetPictures = {
    {{kSetButtonFile, kSetButtonPackage, kSetButtonId},
     {kSetButtonFileHover, kSetButtonPackageHover, kSetButtonIdHover},
     {kSetButtonFileFocused, kSetButtonPackageFocused, kSetButtonIdFocused}}};
constexpr ButtonPictures kCancelPictures = {
    {{kCancelButtonFile, kCancelButtonPackage, kCancelButtonId},
     {kCancelButtonFileHover, kCancelButtonPackageHover, kCancelButtonIdHover},
     {kCancelButtonFileFocused, kCancelButtonPackageFocused, kCancelButtonIdFocused}}};

void ApplyPicture(const AttributeListEntry& attribute, const ButtonPictures& pictures,
                  CTextButton& button) {
  static_assert(std::size(kButtonLooks) == std::tuple_size_v<ButtonPictures>);
  for (size_t i = 0; i < std::size(kButtonLooks); ++i) {
    PictureSource& picture = button.Style().picture[kButtonLooks[i]];
    // A look's flag is worked out again only when the attribute belonged to its picture; the other
    // looks keep theirs.
    if (pictures[i].Apply(attribute, picture)) {
      button.Style().has_picture[kButtonLooks[i]] = picture.IsSet();
    }
  }
}

// Centred: a fixed place would suit one width of button and one font size only.
void ShowButtonText(CTextButton& button, std::u16string_view text) {
  CWidget* label = button.GetLabel()->GetWidget();
  label->SetVAlign(Alignment::kCenter);
  button.SetTextFitted(text);
  // Needs the label's width after the text is set: a label 40 wide in a parent 100 wide goes to
  // 30.
  label->SetX((label->GetParent()->GetWidth() - label->GetWidth()) / 2);
}

}  // namespace

// The layout packs the parts in the order in which they are made: a row of each kind.
CPicker::CPicker(CWidget* parent, Argb text_color)
    : CInteractiveControl(parent),
      label_(CreateLabel(Content(), kDefaultLabelSize, text_color)),
      popup_(Content()->CreateChild()),
      layout_(popup_->SetLayout(std::make_unique<CPackLayout>())) {
  KeepOnOneLine(*label_);
  label_->GetWidget()->SetAutoSizeHeight(true);
  label_->GetWidget()->SetWidth(kInitialLabelWidth);
  popup_->SetVisible(false);

  for (size_t i = 0; i < kFieldCount; ++i) {
    // The index is captured by value, so each button keeps its own field after the loop has moved
    // on.
    fields_[i].increment = CreateButton([this, i] { StepField(i, 1); });
  }
  for (Field& field : fields_) {
    field.label = CreateLabel(popup_, kDefaultLabelSize, text_color);
    field.label->SetHAlign(Alignment::kCenter);
    KeepOnOneLine(*field.label);
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    fields_[i].decrement = CreateButton([this, i] { StepField(i, -1); });
  }
  set_ = CreateButton([this] { CommitEditor(); });
  // Goes through OnCancelEvent rather than straight to CloseEditor, so that the owner hears of the
  // cancellation.
  cancel_ = CreateButton([this] { OnCancelEvent(); });
}

// Makes the button a child of popup_, where ShowEditor finds it by walking the children. Events
// other than kActivated are dropped, so that they neither step a field nor close the editor.
CTextButton* CPicker::CreateButton(std::function<void()> on_activated) {
  auto* button = CreateControl<CTextButton>(popup_);
  button->SetCallbackUser(this);
  button->SetCallback([on_activated = std::move(on_activated)](void*, OwnerEvent event, void*) {
    if (event == OwnerEvent::kActivated) on_activated();
  });
  return button;
}

// The order matters: the base class takes the attributes first, the fields get their sizes before
// DressSetAndCancel measures one of them, and the popup is arranged once its parts have their
// sizes.
void CPicker::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ApplyOwnAttribute(attribute);
  ApplyFont(Style(), *label_);
  if (const Argb color = Style().background[Look::kNormal]) {
    label_->GetWidget()->SetBackgroundColor(color);
    for (CWidget* field : FieldWidgets()) field->SetBackgroundColor(color);
  }
  label_->GetWidget()->SetWidth(GetWidget()->GetWidth());
  layout_->SetSpacing(LayoutSpacing::ScaledFrom(Style().layout));
  DressSetAndCancel();
  popup_->Arrange();

  // With a fixed height the editor has to make do with the widget's own height; otherwise it grows
  // with its content.
  if (!GetWidget()->GetAutoSizeHeight()) {
    Content()->SetHeight(GetWidget()->GetHeight());
    return popup_->SetHeight(GetWidget()->GetHeight());
  }
  // The flag is turned on together with the listener, so applying attributes again does not add a
  // second one while it stays on.
  if (!popup_->GetAutoSizeHeight()) {
    popup_->SetAutoSizeHeight(true);
    popup_->AddListener(WIDGET_NOTIFY_LAYOUT, [this] {
      if (open_) OnHeightChanged();
    });
  }
  OnHeightChanged();
}

void CPicker::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  switch (attribute.Id()) {
    case kTextAlignA:
      return label_->SetVAlign(attribute.AsEnum<Alignment>());
    case kLabelX:
      return label_->GetWidget()->SetX(attribute.AsInt());
    case kLabelRightInset:
      return label_->SetRightInset(attribute.AsInt());
    case kFieldWidth:
      return SizeFields(Axis::kHorizontal, attribute.AsInt());
    case kFieldHeight:
      return SizeFields(Axis::kVertical, attribute.AsInt());
    default:
      return ApplyButtonPicture(attribute);
  }
}

// One attribute dresses the same kind of button in all three fields, as there are no attributes
// for a single field's buttons.
void CPicker::ApplyButtonPicture(const AttributeListEntry& attribute) {
  for (const Field& field : fields_) {
    ApplyPicture(attribute, kIncrementPictures, *field.increment);
    ApplyPicture(attribute, kDecrementPictures, *field.decrement);
  }
  ApplyPicture(attribute, kSetPictures, *set_);
  ApplyPicture(attribute, kCancelPictures, *cancel_);
}

// A field's buttons are as large as the field.
void CPicker::SizeFields(Axis axis, int size) {
  for (const Field& field : fields_) {
    field.increment->GetWidget()->SetSize(axis, size);
    field.label->GetWidget()->SetSize(axis, size);
    field.decrement->GetWidget()->SetSize(axis, size);
  }
}

// Together the two are as wide as the three fields.
void CPicker::DressSetAndCancel() {
  const CWidget* field = fields_[0].label->GetWidget();
  const int gap = LayoutSpacing::ScaledFrom(Style().layout).gap.x;
  for (CTextButton* button : {set_, cancel_}) {
    // Three fields have two gaps between them and the two buttons have one. Fields 40 wide with a
    // gap of 10 take 140, and (120 + 10) / 2 = 65 gives 65 + 10 + 65 = 140.
    button->GetWidget()->SetSize((3 * field->GetWidth() + gap) / 2, field->GetHeight());
    button->Style().text = Style().text;
    button->Style().background[Look::kNormal] = Style().background[Look::kNormal];
    ApplyFont(Style(), *button->GetLabel());
  }
}

std::array<CWidget*, CPicker::kFieldCount> CPicker::FieldWidgets() const {
  return {fields_[0].label->GetWidget(), fields_[1].label->GetWidget(),
          fields_[2].label->GetWidget()};
}

void CPicker::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  const auto text = GetData().empty() ? std::nullopt : FormatValueText(GetData(), GetValueKind());
  // Empty data, or data that gives no text, leaves the previous text on the label.
  if (text && !text->empty()) label_->SetText(*text);
  if (!open_) FitToLabel(*label_, /*collapse_when_empty=*/true);
}

CWidget* CPicker::GetContentWidget() { return label_->GetWidget(); }

void CPicker::UpdateVisualState() {
  // While the editor is open, FocusField sets the fields' colours, and this would paint over the
  // focused one.
  if (open_) return;
  const PerLook<Argb>& text = Style().text;
  const Argb color = text[CurrentLook()] != kNoColor ? text[CurrentLook()] : text[Look::kNormal];
  ShowTextColor(*label_, color);
  for (const Field& field : fields_) ShowTextColor(*field.label, color);
}

bool CPicker::OnKey(KeyAction action) {
  if (open_) return OnEditorKey(action);
  if (action != KeyAction::kEnter) return CBaseControl::OnKey(action);
  // Enter on an inactive picker is returned as not handled.
  if (IsActive()) OpenEditor();
  return IsActive();
}

// A click opens the editor as Enter does: without it a date or a time could not be changed with the
// pointer alone, since the editor's own buttons are reached only through it.
void CPicker::OnClick(const PointerEvent&) {
  // Opening again would read the data afresh and lose the steps made so far.
  if (open_ || !IsActive()) return;
  GetEventLoop().SetFocus(GetWidget());
  OpenEditor();
}

bool CPicker::OnEditorKey(KeyAction action) {
  const CWidget* focused = GetEventLoop().FocusListQuery(FocusQuery::kFocused);
  if (!focused) return false;
  if (action == KeyAction::kEnter || action == KeyAction::kEscape) {
    // Esc closes without a kActivated, unlike the Cancel button.
    action == KeyAction::kEnter ? CommitEditor() : CloseEditor();
    return true;
  }
  // Relies on kLeft to kDown being just the four arrow keys: OnFieldKey takes whatever is not
  // left, right or up as down.
  if (action < KeyAction::kLeft || action > KeyAction::kDown) return false;

  const auto widgets = FieldWidgets();
  // For a widget that is not a field, find returns the end, which makes the index kFieldCount.
  const size_t field = std::find(widgets.begin(), widgets.end(), focused) - widgets.begin();
  if (field < kFieldCount) OnFieldKey(field, action);
  // Any arrow key moves between Set and Cancel. Both tests use the focus as it was on entry, so
  // the second does not undo the first.
  if (focused == set_->GetWidget()) GetEventLoop().SetFocus(cancel_->GetWidget());
  if (focused == cancel_->GetWidget()) GetEventLoop().SetFocus(set_->GetWidget());
  return true;
}

void CPicker::OnFieldKey(size_t field, KeyAction action) {
  // kFieldCount is added before the 1 is taken off because the index is unsigned: field 0 gives (0
  // + 3 - 1) % 3 = 2.
  if (action == KeyAction::kLeft) return FocusField((field + kFieldCount - 1) % kFieldCount);
  if (action == KeyAction::kRight) return FocusField((field + 1) % kFieldCount);
  StepField(field, action == KeyAction::kUp ? 1 : -1);
}

// Sets the look of all three fields, since the one that had the focus before is not remembered.
void CPicker::FocusField(size_t field) {
  for (size_t i = 0; i < kFieldCount; ++i) {
    fields_[i].label->GetWidget()->SetDrawShadow(i == field);
    ShowTextColor(*fields_[i].label, Style().text[i == field ? Look::kFocused : Look::kNormal]);
  }
  GetEventLoop().SetFocus(fields_[field].label->GetWidget());
}

void CPicker::StepField(size_t field, int step) {
  // The rule is asked for at each step with all the values, so one field's range may depend on
  // another's.
  const FieldRule rule = RuleOf(field, values_);
  int& value = values_[field];
  if (step > 0) {
    // With a range of 0 to 59, both 59 and a stray 63 step up to 0; stepping down from 0 gives 59.
    value = value >= rule.last ? rule.first : value + 1;
  } else {
    value = value <= rule.first ? rule.last : value - 1;
  }
  ShowField(field);
}

void CPicker::ShowField(size_t field) {
  fields_[field].label->SetText(Format(RuleOf(field, values_).format, values_[field]));
}

void CPicker::OpenEditor() {
  // Must come before open_ is set, since it returns early while the editor is open.
  UpdateVisualState();
  open_ = true;
  SendNotice(EditorNotice::kOpened);
  ShowEditor(true);

  // Reading the data at each opening discards steps left over from an editor that was closed
  // without Set.
  values_ = ReadFields(ReadValue<EFI_TIME>(GetData()));
  for (size_t i = 0; i < kFieldCount; ++i) ShowField(i);
  ShowButtonText(*set_, u"Set");
  ShowButtonText(*cancel_, u"Cancel");
  // Forgets the height of the last opening; otherwise OnHeightChanged would skip an equal one,
  // though the content may have been resized since.
  applied_height_.reset();
  OnHeightChanged();
  GetWidget()->SetHeight(popup_->GetHeight());

  // The fields join the focus list before the first of them is given the focus.
  GetEventLoop().FocusListInsertRun(GetWidget(), FieldWidgets());
  FocusField(0);
}

void CPicker::CloseEditor() {
  // Clearing the flag first makes a repeated call harmless, also one that comes from an event sent
  // further down.
  if (!std::exchange(open_, false)) return;
  ShowEditor(false);
  // The focus goes back to the picker before the fields leave the list, so it does not rest on a
  // widget that is being removed.
  GetEventLoop().SetFocus(GetWidget());
  GetEventLoop().FocusListRemoveRun(GetWidget(), FieldWidgets());
  SendNotice(EditorNotice::kClosed);
}

void CPicker::ShowEditor(bool shown) {
  label_->GetWidget()->SetVisible(!shown);
  popup_->SetVisible(shown);
  for (CWidget* part : popup_->Children()) {
    if (CBaseControl* button = part->GetDelegate()->AsBaseControl()) {
      // Clears a hover left from the last time, so that a button does not reappear lit.
      button->SetHovered(false);
      button->SetState(shown ? ControlState::kNormal : ControlState::kHidden);
    }
  }
}

void CPicker::CommitEditor() {
  // Starts from the current data, so whatever WriteFields does not touch keeps its value.
  auto time = ReadValue<EFI_TIME>(GetData());
  WriteFields(values_, time);
  // The new data is in place before the owner is told, and the editor closes last, so kActivated
  // comes ahead of kClosed. The pointer is to a local and holds only during the event.
  SetData(MakeValue(time));
  SendOwnerEvent(OwnerEvent::kActivated, &time);
  CloseEditor();
}

// The data needs no restoring, because steps change nothing but values_.
void CPicker::OnCancelEvent() {
  SendOwnerEvent(OwnerEvent::kActivated);
  CloseEditor();
}

void CPicker::SendNotice(EditorNotice notice) { SendOwnerEvent(OwnerEvent::kTick, &notice); }

void CPicker::OnPointerReleasedElsewhere(const PointerEvent& event) {
  if (!IsActive() || !event.target) return;
  // No test of open_ is needed, as CloseEditor does nothing when the editor is closed.
  if (event.target != GetWidget() && !GetWidget()->IsAncestorOf(event.target)) CloseEditor();
}

void CPicker::OnWidthChanged() {
  ResizeLabel(*label_, Axis::kHorizontal);
  popup_->SetWidth(Content()->GetWidth());
}

void CPicker::OnHeightChanged() {
  if (!open_ || !popup_->GetAutoSizeHeight()) {
    ResizeLabel(*label_, Axis::kVertical);
    if (open_) popup_->SetHeight(Content()->GetHeight());
    return;
  }
  const int height = layout_->GetContentHeight();
  // The new height is noted before it is applied: the sizes set below can bring a layout notice
  // that leads back here, and the equal height then ends the round.
  if (std::exchange(applied_height_, height) == height) return;
  Content()->SetHeight(height);
  popup_->SetHeight(height);
}
