#include "toolkit/containers/tree_node_container.h"

#include "SkCanvas.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/row_zones.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/tree_layout.h"
#include "toolkit/timing/deferred_call.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr Argb kFocusedRowColor = 0x55ffffff;
constexpr Argb kHoveredRowColor = 0x33ffffff;

const SkBitmap* Picture(uint16_t id) {
  return id != 0 ? GetImageCache().GetPackageImage(kToolkitImagePackageGuid, id) : nullptr;
}

// On whole pixels, so that the picture stays sharp.
void DrawInRow(SkCanvas& canvas, const SkBitmap& picture, int x) {
  const int y = CTreeNodeContainer::kRowHeight / 2 - picture.height() / 2;
  canvas.drawBitmap(picture, x, y);
}

}  // namespace

// The title is a row of the layout but not one of its items, so the layout is not told of it.
CTreeNodeContainer::CTreeNodeContainer(CWidget* parent)
    : CInteractiveControl(parent),
      rows_(Content()->CreateChild()),
      label_(CreateLabel(rows_, kDefaultLabelSize, kOpaqueWhite)) {
  SetClassTag(kClassTag);
  label_->GetWidget()->SetAutoSizeWidth(true);
  layout_ = rows_->SetLayout(std::make_unique<CTreeLayout>());
}

void CTreeNodeContainer::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ApplyOwnAttribute(attribute);
  ApplyFont(Style(), *label_);
  if (Style().font_size != 0) label_->GetWidget()->SetHeight(kRowHeight);
  layout_->SetSpacing(LayoutSpacing::ScaledFrom(Style().layout));
  rows_->Arrange();

  if (GetWidget()->GetAutoSizeHeight()) return FollowRowsHeight();
  Content()->SetHeight(GetWidget()->GetHeight());
  rows_->SetHeight(GetWidget()->GetHeight());
}

void CTreeNodeContainer::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  CWidget* title = label_->GetWidget();
  switch (attribute.Id()) {
    case AttributeId::kTextAlignA:
      return title->SetHAlign(attribute.AsEnum<Alignment>());
    case AttributeId::kTextAlignB:
      return title->SetVAlign(attribute.AsEnum<Alignment>());
    case AttributeId::kAutoSize:
      return title->SetAutoSize(attribute.AsFlag());
    case AttributeId::kLabelX:
      return title->SetX(attribute.AsInt());
    case AttributeId::kExpandable:
      expandable_ = attribute.AsFlag();
      return;
    case AttributeId::kExpandedArrowId:
      expanded_arrow_ = attribute.AsImageId();
      return;
    case AttributeId::kCollapsedArrowId:
      collapsed_arrow_ = attribute.AsImageId();
      return;
    case AttributeId::kNodeIconId:
      icon_ = attribute.AsImageId();
      return;
    case AttributeId::kNodeIconIdHover:
      hover_icon_ = attribute.AsImageId();
      return;
    default:
      return;
  }
}

void CTreeNodeContainer::FollowRowsHeight() {
  if (!rows_->GetAutoSizeHeight()) {
    rows_->SetAutoSizeHeight(true);
    rows_->AddListener(WIDGET_NOTIFY_LAYOUT, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CTreeNodeContainer::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  if (!GetData().empty()) label_->SetText(FormatValueText(GetData(), GetValueKind()).value_or(u""));
}

void CTreeNodeContainer::SetState(ControlState state) {
  CInteractiveControl::SetState(state);
  SetShown(IsActive() && !FindTreeNodeAncestor());
  Collapse();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  expanded_ = expanded;
  for (CWidget* child : layout_->Items()) {
    auto* node = DelegateAs<CTreeNodeContainer>(child);
    if (node && node->IsActive()) node->SetShown(expanded);
  }
  GetWidget()->QueueRedraw();
}

void CTreeNodeContainer::SetShown(bool shown) {
  GetWidget()->SetPointerTarget(shown);
  GetWidget()->SetNoParentRelayout(!shown);
  if (GetWidget()->IsVisible() != shown) GetWidget()->SetVisible(shown);
}

void CTreeNodeContainer::Paint(SkCanvas& canvas) {
  CBaseControl::Paint(canvas);
  const int width = Content()->GetWidth();
  if (IsFocused() || IsHovered()) {
    SkPaint paint;
    paint.setColor(IsFocused() ? kFocusedRowColor : kHoveredRowColor);
    canvas.drawRect(SkRect::MakeIWH(width, kRowHeight), paint);
  }
  const bool shows_icon = IsHovered() && icon_ != 0 && hover_icon_ != 0;
  if (const SkBitmap* icon = shows_icon ? Picture(over_icon_ ? hover_icon_ : icon_) : nullptr) {
    DrawInRow(canvas, *icon, width - icon->width() - kRowIconMargin);
  }
  const uint16_t arrow_id = expanded_ ? expanded_arrow_ : collapsed_arrow_;
  if (const SkBitmap* arrow = expandable_ ? Picture(arrow_id) : nullptr)
    DrawInRow(canvas, *arrow, 0);
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (event.x <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (RowClickZone(Content()->GetWidth(), kRowHeight).Contains(event.x, event.y)) {
    Report(Action::kChoose);
  } else {
    Report(Action::kShowHelp);
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  TrackHoverZone(event, RowHoverZone(Content()->GetWidth(), kRowHeight), over_icon_);
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  over_icon_ = false;
  EndHover(event);
}

bool CTreeNodeContainer::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
      if (!expandable_) return CBaseControl::OnKey(action);
      SetExpanded(action == KeyAction::kRight);
      return true;
    case KeyAction::kUp:
      MoveTo(NextVisibleNode());
      return true;
    case KeyAction::kDown:
      MoveTo(FindNeighbourNode());
      return true;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      Page(action);
      return true;
    case KeyAction::kTab:
      return CBaseControl::OnKey(action);
    case KeyAction::kEnter:
      Report(Action::kChoose);
      return true;
    default:
      return false;
  }
}

void CTreeNodeContainer::MoveTo(CTreeNodeContainer* node) {
  if (!node) return;
  const Ref<CTreeNodeContainer> keep = node;
  GetEventLoop().SetFocus(node->GetWidget());
  node->Report(Action::kShowHelp);
}

void CTreeNodeContainer::Report(Action action) {
  NotifyOwner(OwnerEvent::kActivated, static_cast<uint32_t>(action));
}

void CTreeNodeContainer::OnFocusIn() {
  CInteractiveControl::OnFocusIn();
  ScrollRowIntoView();
}

void CTreeNodeContainer::ScrollRowIntoView() {
  auto* list = FindVerticalListAncestor();
  if (!list) return;
  const PixelRect view = list->GetViewport()->GetBounds();
  const int top = GetWidget()->GetAbsY();
  const int shift = top + kRowHeight > view.bottom ? view.bottom - (top + kRowHeight)
                                                   : std::max(view.top - top, 0);
  CWidget* strip = list->GetContentWidget();
  if (shift != 0) strip->SetY(strip->GetY() + shift);
}

void CTreeNodeContainer::OnNotify(WidgetMessage message) {
  CWidget* parent = GetWidget()->GetParent();
  switch (message) {
    case WidgetMessage::kNavUp:
      return MoveTo(NextVisibleNode());
    case WidgetMessage::kNavDown:
      return MoveTo(FindNeighbourNode());
    case WidgetMessage::kCollapse:
    case WidgetMessage::kExpand:
      return OnExpandAll(message == WidgetMessage::kExpand);
    case WidgetMessage::kRestoreItemOrder:
      if (parent && parent->GetLayout()) parent->GetLayout()->ApplyItemOrder(*parent);
      break;
    case WidgetMessage::kFocusIn:
      GetWidget()->SetUserData(std::exchange(gFocusTrailWidget, GetWidget()));
      break;
    case WidgetMessage::kRevealFocus:
    case WidgetMessage::kNavTab:
      break;
    default:
      return;
  }
  GetWidget()->PostMessage(message);
}

// The list goes back to its top, so its first node becomes the place to return to.
void CTreeNodeContainer::OnExpandAll(bool expanded) {
  if (auto* list = FindVerticalListAncestor()) {
    CWidget* first = list->GetContentWidget()->GetFirstChild();
    while (first && !first->IsVisible()) first = first->GetNextSibling();
    if (first == GetWidget()) GetWidget()->OnFocusIn();
  }
  SetExpanded(expanded);
}

void CTreeNodeContainer::OnWidthChanged() {
  const CWidget* parent = GetWidget()->GetParent();
  if (!parent) return;
  Content()->SetWidth(parent->GetWidth() - CTreeLayout::kIndent);
  rows_->SetWidth(Content()->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  if (!rows_->GetAutoSizeHeight()) {
    CBaseControl::OnHeightChanged();
    return rows_->SetHeight(Content()->GetHeight());
  }
  const int height = layout_->GetContentHeight();
  if (std::exchange(applied_height_, height) == height) return;
  Content()->SetHeight(height);
  rows_->SetHeight(height);
}

CTreeNodeContainer* CTreeNodeContainer::FirstNode(CWidget* widget, Step step) {
  for (; widget; widget = (widget->*step)()) {
    auto* node = DelegateAs<CTreeNodeContainer>(widget);
    if (node && node->IsActive() && widget->GetHeight() != 0) return node;
  }
  return nullptr;
}

bool CTreeNodeContainer::ShowsChildren() const { return expandable_ && expanded_ && IsActive(); }

CTreeNodeContainer* CTreeNodeContainer::FindTreeNodeAncestor() const {
  return FindAncestorControl<CTreeNodeContainer>(GetWidget());
}

CVerticalListContainer* CTreeNodeContainer::FindVerticalListAncestor() const {
  return FindAncestorControl<CVerticalListContainer>(GetWidget());
}

CTreeNodeContainer* CTreeNodeContainer::LastVisibleNode() {
  auto* last =
      ShowsChildren() ? FirstNode(rows_->GetLastChild(), &CWidget::GetPrevSibling) : nullptr;
  return last ? last->LastVisibleNode() : this;
}

CTreeNodeContainer* CTreeNodeContainer::NextVisibleNode() const {
  auto* sibling = FirstNode(GetWidget()->GetPrevSibling(), &CWidget::GetPrevSibling);
  return sibling ? sibling->LastVisibleNode() : FindTreeNodeAncestor();
}

CTreeNodeContainer* CTreeNodeContainer::FindNeighbourNode() const {
  auto* next =
      ShowsChildren() ? FirstNode(rows_->GetFirstChild(), &CWidget::GetNextSibling) : nullptr;
  for (const CTreeNodeContainer* node = this; node && !next; node = node->FindTreeNodeAncestor()) {
    next = FirstNode(node->GetWidget()->GetNextSibling(), &CWidget::GetNextSibling);
  }
  return next;
}

// Walks from node to node, each scrolling itself into view, until the list has moved by a page.
void CTreeNodeContainer::Page(KeyAction direction) {
  auto* list = FindVerticalListAncestor();
  if (!list) return;
  const bool up = direction == KeyAction::kPageUp;
  const CWidget* strip = list->GetContentWidget();
  const int start = strip->GetY();
  const int page = list->GetViewport()->GetHeight();
  const int distance = std::min(up ? -start : strip->GetHeight() + start - page, page);

  Ref<CTreeNodeContainer> node = this;
  while ((up ? strip->GetY() - start : start - strip->GetY()) < distance) {
    node = up ? node->NextVisibleNode() : node->FindNeighbourNode();
    if (!node) return;
    MoveTo(node.get());
    GetDeferredCallQueue().RunPending();
  }
}
