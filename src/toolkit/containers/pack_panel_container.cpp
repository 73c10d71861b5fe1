/*
 * Packs its children on an inner widget and shows a highlight while the focus or the pointer is
 * inside. OnNotify drives it: messages from the children move the focus, switch the highlight or
 * go further up, in part depending on the pack mode. When the widget sizes itself, height flows
 * outwards: a layout of the inner widget leads to OnHeightChanged, which gives the content the new
 * height. Otherwise the inner widget follows the outer height.
 */
#include "toolkit/containers/pack_panel_container.h"

#include <algorithm>

#include "toolkit/layouts/pack_layout.h"

namespace {

// Left clear above and below the highlight.
constexpr int kHighlightInset = 3;

}  // namespace

CPackPanelContainer::CPackPanelContainer(CWidget* parent)
    : CContainer(parent),
      highlight_(Content()->CreateChild()),
      inner_(Content()->CreateChild()),
      layout_(inner_->SetLayout(std::make_unique<CPackLayout>())) {
  Content()->SetClipChildren(false);
}

void CPackPanelContainer::ApplyAttributes(AttributeList attributes) {
  CContainer::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kPackMode) mode_ = attribute.AsEnum<PackMode>();
  }
  layout_->SetSpacing(LayoutSpacing::ScaledFrom(Style().layout));
  layout_->SetMode(mode_);
  inner_->Arrange();

  if (!GetWidget()->GetAutoSizeHeight()) return SetInnerHeight(GetWidget()->GetHeight());
  // Attributes may be applied more than once; auto-sizing, once on, keeps a second listener from
  // being added.
  if (!inner_->GetAutoSizeHeight()) {
    inner_->SetAutoSizeHeight(true);
    inner_->AddListener(WIDGET_NOTIFY_LAYOUT, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CPackPanelContainer::OnYChanged() { highlight_->SetY(Content()->GetY() + kHighlightInset); }

void CPackPanelContainer::OnWidthChanged() {
  CContainer::OnWidthChanged();
  inner_->SetWidth(Content()->GetWidth());
  highlight_->SetWidth(Content()->GetWidth());
}

void CPackPanelContainer::OnHeightChanged() {
  if (!inner_->GetAutoSizeHeight()) {
    SetInnerHeight(GetWidget()->GetHeight() - 2 * ContentInset().y);
  } else if (applied_height_ != layout_->GetContentHeight()) {
    // Stored before it is set, so that a layout caused by the new height finds it unchanged and
    // does not set it again. The empty optional differs from any height, so the first one is
    // applied even if it is 0.
    applied_height_ = layout_->GetContentHeight();
    SetInnerHeight(*applied_height_);
  }
  // A content height of 40 gives 34, and anything below 6 gives 0.
  const int highlight_height = std::max(Content()->GetHeight() - 2 * kHighlightInset, 0);
  if (highlight_->GetHeight() != highlight_height) highlight_->SetHeight(highlight_height);
}

void CPackPanelContainer::SetInnerHeight(int height) {
  Content()->SetHeight(height);
  inner_->SetHeight(height);
}

void CPackPanelContainer::OnNotify(WidgetMessage message) {
  switch (message) {
    case WidgetMessage::kRestoreItemOrder:
      return RestoreItemOrder();
    case WidgetMessage::kPanelLocal:
      return;
    case WidgetMessage::kNavLeft:
      return Navigate(message, Direction::kBackward, mode_ != PackMode::kPlain);
    case WidgetMessage::kNavRight:
      return Navigate(message, Direction::kForward, mode_ != PackMode::kPlain);
    case WidgetMessage::kNavTab:
      return Navigate(message, Direction::kForward, mode_ == PackMode::kArrowsAndTab);
    case WidgetMessage::kFocusIn:
      return OnChildFocusIn();
    case WidgetMessage::kFocusOut:
      return OnChildFocusOut();
    case WidgetMessage::kPointerEnter:
      return ShowHighlight(HoverColor());
    case WidgetMessage::kPointerLeave:
      if (!holds_focus_) HideHighlight();
      return;
    default:
      return PassUp(message);
  }
}

void CPackPanelContainer::Navigate(WidgetMessage message, Direction direction, bool inside) {
  if (inside) {
    // The message ends here even when no child can take the focus.
    FocusNeighbour(direction, true);
  } else {
    PassUp(message);
  }
}

void CPackPanelContainer::OnChildFocusIn() {
  holds_focus_ = true;
  ShowHighlight(Style().background[Look::kFocused]);
  RecordFocusTrail();
  SendOwnerEvent(OwnerEvent::kPanelFocus);
}

void CPackPanelContainer::OnChildFocusOut() {
  holds_focus_ = false;
  HideHighlight();
  PassUp(WidgetMessage::kFocusOut);
  auto leaving = static_cast<uint32_t>(OwnerEvent::kPanelFocus);
  // The same event as on entry; the argument, absent there, tells the owner that the focus is
  // leaving.
  SendOwnerEvent(OwnerEvent::kPanelFocus, &leaving);
}

Argb CPackPanelContainer::HoverColor() const {
  const Argb hover = Style().background[Look::kHover];
  // While the focus is inside, the pointer does not change the highlight's colour; without a hover
  // colour the focus colour serves for both.
  return holds_focus_ || hover == kNoColor ? Style().background[Look::kFocused] : hover;
}

bool CPackPanelContainer::IsHighlighted() const {
  // A focus picture is shown on the panel's own widget, not on highlight_, so the two cases look
  // in different places.
  if (Style().picture[Look::kFocused].IsSet()) return GetWidget()->GetImageAsBackground();
  return highlight_->GetBackgroundColor() != kNoColor;
}

// The focus picture, when there is one, stands in for every colour.
void CPackPanelContainer::ShowHighlight(Argb color) {
  if (Style().picture[Look::kFocused].ShowAsBackgroundOn(GetWidget())) return;
  // Without a colour the highlight keeps what it has.
  if (color != kNoColor) highlight_->SetBackgroundColor(color);
}

void CPackPanelContainer::HideHighlight() {
  if (Style().picture[Look::kFocused].IsSet()) GetWidget()->SetImageAsBackground(false);
  if (highlight_->GetBackgroundColor() != kNoColor) highlight_->SetBackgroundColor(kNoColor);
}
