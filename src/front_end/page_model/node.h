// Every screen of the setup is a tree of nodes, one for each widget. A node keeps what its control
// is made from; its item says what the control shows and does.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "front_end/page_model/item.h"
#include "front_end/page_model/node_id.h"
#include "toolkit/core/weak_widget.h"
#include "toolkit/core/widget_type.h"

// How much of a node's control the next ApplyNodeUpdates renews.
enum class UpdateLevel : uint8_t {
  kNone = 0,
  kState = 1,
  kText = 2,       // The value and the state.
  kConfigure = 4,  // Also the options and whether it takes the focus.
  kRecreate = 8,   // New controls for the whole subtree.
};

// The owner of a subtree. Letting go of it takes its widgets off the screen, and is safe inside
// one of its own handlers.
using NodePtr = std::unique_ptr<PageModelNode>;

class PageModelNode {
 public:
  // The node starts with a PassiveItem and no control, at UpdateLevel::kConfigure.
  PageModelNode(WidgetType type, NodeId id);
  PageModelNode(const PageModelNode&) = delete;
  PageModelNode& operator=(const PageModelNode&) = delete;
  ~PageModelNode();

  WidgetType type() const { return type_; }
  NodeId id() const { return id_; }

  PageModelItem* item() const { return item_.get(); }
  // Gives the node a new item. Do this before its control is created.
  template <typename Item, typename... Arguments>
  Item& SetItem(Arguments&&... arguments) {
    auto* item = new Item(std::forward<Arguments>(arguments)...);
    AdoptItem(item);
    return *item;
  }

  // Both are null until the page is first shown, and after the setup has been left.
  CWidget* widget() const { return widget_.get(); }
  // `Control` must be the class of the node's widget type, or a base of it.
  template <typename Control = CBaseControl>
  Control* control() const {
    return static_cast<Control*>(BaseControl());
  }
  void SetWidget(CWidget* widget);

  PageModelNode* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }

  // Raises the pending level; one that is higher already stays.
  void Raise(UpdateLevel level) { level_ = level > level_ ? level : level_; }
  UpdateLevel TakeLevel() { return std::exchange(level_, UpdateLevel::kNone); }

  // In screen units. The control takes them when it is created.
  std::vector<AttributeListEntry> attributes;

  // For the root of a page; see PageTable.
  const char* page_name = "";
  bool hides_keyboard = false;

 private:
  friend PageModelNode& AppendChildNode(PageModelNode& parent, NodePtr node);
  friend NodePtr RemoveChildNode(PageModelNode& node);

  void AdoptItem(PageModelItem* item);
  CBaseControl* BaseControl() const;

  const WidgetType type_;
  const NodeId id_;
  UpdateLevel level_ = UpdateLevel::kConfigure;
  Ref<PageModelItem> item_;
  WeakWidget widget_;
  Ref<CWidget> bare_widget_;  // It has no parent to own it.
  PageModelNode* parent_ = nullptr;
  std::vector<NodePtr> children_;
};

// Both return the new last child.
PageModelNode& AppendChildNode(PageModelNode& parent, NodePtr node);
PageModelNode& AppendChildNode(PageModelNode& parent, WidgetType type, NodeId id);

// Unlinks a node that has a parent. Dropping the result frees the subtree and its widgets.
NodePtr RemoveChildNode(PageModelNode& node);
void FreeChildNodes(PageModelNode& parent);

// Takes the node's widget, and so those of its subtree, off the screen.
void DestroyNodeWidgets(PageModelNode& node);

// The first match in pre-order, or null. The first two never find `start` itself; the third
// does, and only compares `item`, which may be stale.
PageModelNode* FindNodeById(const PageModelNode& start, NodeId id);
PageModelNode* FindNodeByType(const PageModelNode& start, WidgetType type);
PageModelNode* FindNodeByItem(const PageModelItem* item, PageModelNode& start);

// The root of the node's tree.
PageModelNode& PageOf(PageModelNode& node);

// Calls `visit` with each child. Children may come and go meanwhile.
template <typename Visit>
void ForEachChildNode(const PageModelNode& parent, Visit visit) {
  for (size_t i = 0; i < parent.children().size(); ++i) visit(*parent.children()[i]);
}
