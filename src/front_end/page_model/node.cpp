#include "front_end/page_model/node.h"

#include <algorithm>

#include "front_end/page_model/show_page.h"

namespace {

// Depth first, in child order, below `start`.
template <typename Matches>
PageModelNode* FindDescendant(const PageModelNode& start, const Matches& matches) {
  for (const NodePtr& child : start.children()) {
    if (matches(*child)) return child.get();
    if (PageModelNode* found = FindDescendant(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

PageModelNode::PageModelNode(WidgetType type, NodeId id) : type_(type), id_(id) {
  SetItem<PassiveItem>();
}

PageModelNode::~PageModelNode() {
  ForgetNode(*this);
  item_->node_ = nullptr;
  // One removal here spares the layouts a pass for each descendant.
  DestroyNodeWidgets(*this);
}

void PageModelNode::AdoptItem(PageModelItem* item) {
  if (item_) item_->node_ = nullptr;
  item_ = item;
  item_->node_ = this;
}

void PageModelNode::SetWidget(CWidget* widget) {
  widget_ = widget;
  bare_widget_ = type_ == WidgetType::kBareWidget ? widget : nullptr;
}

CBaseControl* PageModelNode::BaseControl() const {
  CControl* delegate = widget_ ? widget_->GetDelegate() : nullptr;
  return delegate ? delegate->AsBaseControl() : nullptr;
}

PageModelNode& AppendChildNode(PageModelNode& parent, NodePtr node) {
  node->parent_ = &parent;
  return *parent.children_.emplace_back(std::move(node));
}

PageModelNode& AppendChildNode(PageModelNode& parent, WidgetType type, NodeId id) {
  return AppendChildNode(parent, std::make_unique<PageModelNode>(type, id));
}

NodePtr RemoveChildNode(PageModelNode& node) {
  std::vector<NodePtr>& siblings = std::exchange(node.parent_, nullptr)->children_;
  const auto place = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const NodePtr& child) { return child.get() == &node; });
  NodePtr removed = std::move(*place);
  siblings.erase(place);
  return removed;
}

void FreeChildNodes(PageModelNode& parent) {
  while (!parent.children().empty()) RemoveChildNode(*parent.children().back());
}

void DestroyNodeWidgets(PageModelNode& node) {
  CWidget* widget = node.widget();
  if (widget && widget->GetParent()) widget->GetParent()->RemoveChild(widget);
  node.SetWidget(nullptr);
  ForEachChildNode(node, DestroyNodeWidgets);
}

PageModelNode* FindNodeById(const PageModelNode& start, NodeId id) {
  return FindDescendant(start, [id](const PageModelNode& node) { return node.id() == id; });
}

PageModelNode* FindNodeByType(const PageModelNode& start, WidgetType type) {
  return FindDescendant(start, [type](const PageModelNode& node) { return node.type() == type; });
}

PageModelNode* FindNodeByItem(const PageModelItem* item, PageModelNode& start) {
  if (start.item() == item) return &start;
  for (const NodePtr& child : start.children()) {
    if (PageModelNode* found = FindNodeByItem(item, *child)) return found;
  }
  return nullptr;
}

PageModelNode& PageOf(PageModelNode& node) { return node.parent() ? PageOf(*node.parent()) : node; }
