#include "toolkit/controls/list_box.h"

#include "toolkit/containers/scroll_view.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/option_markup.h"
#include "toolkit/controls/value_label.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/layouts/stack_layout.h"

namespace {

constexpr int kTextIndent = 10;
constexpr int kHeightPadding = 8;
constexpr int kWidthPadding = 4;
constexpr int kFrameWidth = 1;

// The colour attributes come in pairs, text and background, for these looks in turn.
constexpr Look kColorLooks[] = {Look::kNormal, Look::kFocused, Look::kHover, Look::kHoverFocused};

void TakeColor(const AttributeListEntry& attribute, AttributeId first, AttributeId last,
               PerLook<Argb>& text, PerLook<Argb>& background) {
  if (attribute.Id() < first || attribute.Id() > last) return;
  const uint32_t index = static_cast<uint32_t>(attribute.Id()) - static_cast<uint32_t>(first);
  (index % 2 == 0 ? text : background)[kColorLooks[index / 2]] = attribute.AsColor();
}

// Takes those of the colours that are set.
void Overlay(PerLook<Argb>& colors, const PerLook<Argb>& over) {
  for (size_t i = 0; i < colors.values.size(); ++i) {
    if (over.values[i] != kNoColor) colors.values[i] = over.values[i];
  }
}

}  // namespace

CListBox::CListBox(CWidget* parent)
    : CBaseControl(parent),
      scroll_view_(CreateControl<CScrollView>(Content(), DragAxes::kY)),
      items_(scroll_view_->GetWidget()->CreateChild()) {
  items_->SetLayout(std::make_unique<CStackLayout>(Axis::kVertical));
  items_->SetAutoSizeHeight(true);
  scroll_view_->SetContent(items_);

  GetWidget()->SetDrawFill(true);
  GetWidget()->SetDrawBorder(true);
  GetWidget()->SetDrawShadow(true);
  Box().frame = kOpaqueWhite;
  Box().fill = kOpaqueBlack;
}

bool CListBox::Holds(const CWidget* widget) const {
  return widget && (widget == GetWidget() || GetWidget()->IsAncestorOf(widget));
}

void CListBox::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kItemsAutoSize) {
      items_->SetAutoSizeHeight(attribute.AsFlag());
    }
    if (attribute.Id() == AttributeId::kReportRelease) report_release_ = attribute.AsFlag();
    if (attribute.Id() == AttributeId::kHeight) padded_ = false;
    ApplyColorAttribute(attribute);
  }
}

void CListBox::ApplyColorAttribute(const AttributeListEntry& attribute) {
  TakeColor(attribute, AttributeId::kListTextColor, AttributeId::kListBackgroundColorHover,
            Style().text, Style().background);
  TakeColor(attribute, AttributeId::kItemTextColor, AttributeId::kItemBackgroundColorHoverFocused,
            item_text_, item_background_);
}

void CListBox::SetValueRecord(ValueRecord record) {
  CBaseControl::SetValueRecord(std::move(record));
  if (const auto* options = std::get_if<OptionList>(&GetValueRecord())) SetOptions(*options);
}

void CListBox::SetOptions(const OptionList& options) {
  has_markup_entry_ = HasMarkupEntry(options);
  const int count = static_cast<int>(options.entries.size()) - (has_markup_entry_ ? 1 : 0);
  const bool shrinks = count < item_count_;
  if (shrinks) ShowHighlight(false);
  item_count_ = count;

  while (std::ssize(rows_) < count) AddRow();
  for (int i = 0; i < std::ssize(rows_); ++i) {
    CWidget* row = rows_[i]->GetWidget();
    if (row->IsVisible() != IsItem(i)) row->SetVisible(IsItem(i));
    if (IsItem(i)) FillRow(*rows_[i], options.entries[i]);
  }
  items_->AutoSize();
  FitHeight();
  if (!shrinks) return;

  const int last = std::max(count - 1, 0);
  selected_ = std::min(selected_, last);
  StopScrolling();
  items_->SetY(Content()->GetY());
  highlight_ = std::min(highlight_, std::max(VisibleRows() - 1, 0));
  ShowHighlight(IsFocused());
}

void CListBox::AddRow() {
  const int index = static_cast<int>(rows_.size());
  auto* row = CreateControl<CValueLabel>(items_, items_->GetWidth());
  row->SetClickDelegate([this, index] { OnItemClick(index); });
  row->GetLabel()->GetWidget()->SetX(kTextIndent);
  ApplyFont(Style(), *row->GetLabel());
  rows_.push_back(row);
}

void CListBox::FillRow(CValueLabel& row, const OptionEntry& option) {
  DressRow(row);
  row.SetValueKind(option.value_type);
  row.GetWidget()->SetWidth(items_->GetWidth());
  row.GetLabel()->GetWidget()->SetWidth(items_->GetWidth() - kTextIndent);

  const std::u16string_view text = option.text ? std::u16string_view(*option.text) : u"";
  const auto colored = ParseOptionColourMarkup(text);
  if (!colored) {
    row.SetData(MakeTextValue(text));
  } else if (!colored->text.empty()) {
    row.SetData(MakeTextValue(colored->text));
    row.Style().text[Look::kNormal] = colored->text_color;
    row.Style().background[Look::kNormal] = colored->background;
  }
  row.UpdateVisualState();
}

void CListBox::DressRow(CValueLabel& row) const {
  ControlStyle& style = row.Style();
  style.text = Style().text;
  style.background = Style().background;
  Overlay(style.text, item_text_);
  Overlay(style.background, item_background_);
}

void CListBox::FitHeight() {
  if (!items_->GetAutoSizeHeight()) {
    if (!std::exchange(padded_, true))
      GetWidget()->SetHeight(Content()->GetHeight() + kHeightPadding);
    return;
  }
  int total = 0;
  for (int i = 0; i < VisibleRows(); ++i) total += TextOf(i)->GetHeight();
  if (total > 0) GetWidget()->SetHeight(total + kHeightPadding);
}

void CListBox::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  if (GetValueKind() != ValueType::kOptionText || GetData().empty()) return;
  selected_ = std::clamp<int>(ReadValue<int16_t>(GetData()), 0, std::max(item_count_ - 1, 0));
  if (selected_ < VisibleRows()) MoveHighlight(selected_, IsFocused());
}

void CListBox::HighlightSelection() {
  MoveHighlight(selected_);
  if (!IsItem(selected_) || !SticksOut(selected_, ScrollEdge::kTrailing)) return;
  ScrollChildIntoViewY(items_, TextOf(selected_), Content(), ScaledY(Box().inset),
                       ScrollEdge::kTrailing);
}

void CListBox::ChooseNeighbour(int from, int step) {
  if (item_count_ == 0) return;
  selected_ = (from + step + item_count_) % item_count_;
  MoveHighlight(selected_, IsItem(highlight_) && rows_[highlight_]->IsFocused());
  Choose(selected_);
}

bool CListBox::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kEnter:
      if (IsItem(highlight_)) OnItemClick(highlight_);
      return true;
    case KeyAction::kUp:
    case KeyAction::kHome:
      GoTo(action == KeyAction::kUp ? highlight_ - 1 : 0, ScrollEdge::kLeading);
      return true;
    case KeyAction::kDown:
    case KeyAction::kEnd:
      GoTo(action == KeyAction::kDown ? highlight_ + 1 : item_count_, ScrollEdge::kTrailing);
      return true;
    case KeyAction::kPageUp:
      if (highlight_ > 0) Page(-1, ScrollEdge::kLeading);
      return true;
    case KeyAction::kPageDown:
      Page(1, ScrollEdge::kTrailing);
      return true;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      ChooseNeighbour(highlight_, action == KeyAction::kPlus ? 1 : -1);
      return true;
    case KeyAction::kEscape:
      Dismiss();
      MoveHighlight(selected_);
      return true;
    case KeyAction::kTab:
      return CBaseControl::OnKey(action);
    default:
      return false;
  }
}

void CListBox::OnItemClick(int index) {
  if (IsActive() && GetWidget()->IsFocusable()) Choose(index);
}

void CListBox::Choose(int index) {
  auto parameter = static_cast<uint32_t>(index);
  SendOwnerEvent(OwnerEvent::kActivated, &parameter);
}

void CListBox::Dismiss() {
  if (GetWidget()->IsFocusable()) SendOwnerEvent(OwnerEvent::kDismissed);
}

void CListBox::ShowHighlight(bool shown) {
  if (IsItem(highlight_)) rows_[highlight_]->SetHighlighted(shown);
}

void CListBox::MoveHighlight(int index, bool shown) {
  if (index != highlight_) ShowHighlight(false);
  highlight_ = index;
  ShowHighlight(shown);
}

void CListBox::GoTo(int index, ScrollEdge edge) {
  if (item_count_ == 0) return;
  MoveHighlight(std::clamp(index, 0, item_count_ - 1));
  if (!SticksOut(highlight_, edge)) return;
  ScrollChildIntoView(items_, TextOf(highlight_), Content(), ScaledY(Box().inset), Axis::kVertical,
                      edge);
}

// The first row that is out of view in that direction becomes the near end of the next page.
void CListBox::Page(int direction, ScrollEdge edge) {
  if (has_markup_entry_) return;
  for (int index = highlight_; IsItem(index); index += direction) {
    if (SticksOut(index, edge)) return GoTo(index + direction * (VisibleRows() - 1), edge);
  }
}

bool CListBox::SticksOut(int index, ScrollEdge edge) const {
  const PixelRect row = TextOf(index)->GetBounds();
  const PixelRect view = Content()->GetBounds();
  return edge == ScrollEdge::kLeading ? row.top < view.top : row.bottom > view.bottom;
}

CWidget* CListBox::TextOf(int index) const { return rows_[index]->GetLabel()->GetWidget(); }

void CListBox::OnPointerReleasedElsewhere(const PointerEvent& event) {
  if (report_release_ && !Holds(event.target)) Dismiss();
}

void CListBox::OnFocusIn() {
  CBaseControl::OnFocusIn();
  ShowHighlight(true);
}

void CListBox::OnFocusOut() {
  CBaseControl::OnFocusOut();
  ShowHighlight(false);
}

void CListBox::OnXChanged() {
  scroll_view_->GetWidget()->SetX(Content()->GetX() + kFrameWidth);
  items_->SetX(Content()->GetX() + kFrameWidth);
}

void CListBox::OnYChanged() {
  items_->SetY(Content()->GetY());
  scroll_view_->GetWidget()->SetY(Content()->GetY() + Box().inset);
}

void CListBox::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  const int width = Content()->GetWidth() - kWidthPadding;
  items_->SetWidth(width);
  scroll_view_->GetWidget()->SetWidth(width);
}

void CListBox::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  if (!items_->GetAutoSizeHeight()) items_->SetHeight(Content()->GetHeight());
  scroll_view_->GetWidget()->SetHeight(Content()->GetHeight() - 2 * Box().inset);
}
