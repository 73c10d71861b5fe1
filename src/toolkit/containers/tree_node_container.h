#pragma once

#include "toolkit/controls/interactive_control.h"

class CTreeLayout;
class CVerticalListContainer;

// A node of a collapsible tree inside a vertical list: a title row with an arrow and an icon, and
// below it the child nodes. Both of its actions are reported as kActivated, with a pointer to an
// Action.
class CTreeNodeContainer final : public CInteractiveControl {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kTreeNodeContainer;
  static constexpr int kRowHeight = 23;

  enum class Action : uint32_t {
    kChoose = 0,    // Enter, or a click on the icon.
    kShowHelp = 3,  // The user has moved to the node with a key, or clicked its row elsewhere.
  };

  explicit CTreeNodeContainer(CWidget* parent);

  CTextLabel* GetLabel() const { return label_; }
  bool IsExpanded() const { return expanded_; }
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }

  void ApplyAttributes(AttributeList attributes) override;
  void SetData(ValueData data) override;
  // Also collapses the node, and hides one that is inside another until that is expanded.
  void SetState(ControlState state) override;
  CWidget* GetContentWidget() override { return rows_; }
  void UpdateVisualState() override { GetWidget()->QueueRedraw(); }
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override { return false; }
  void OnClick(const PointerEvent& event) override;
  void OnMiddleButtonDown(const PointerEvent&) override {}
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnFocusIn() override;
  void OnNotify(WidgetMessage message) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  using Step = CWidget* (CWidget::*)() const;

  // The first node that can be walked to, from `widget` on through its siblings.
  static CTreeNodeContainer* FirstNode(CWidget* widget, Step step);

  void ApplyOwnAttribute(const AttributeListEntry& attribute);
  void FollowRowsHeight();
  // Focuses the node, if there is one, and reports kShowHelp from it.
  void MoveTo(CTreeNodeContainer* node);
  // As kActivated, which is how the owner hears of both actions.
  void Report(Action action);
  void SetExpanded(bool expanded);
  void SetShown(bool shown);
  void ScrollRowIntoView();
  void OnExpandAll(bool expanded);

  bool ShowsChildren() const;
  CTreeNodeContainer* FindTreeNodeAncestor() const;
  CVerticalListContainer* FindVerticalListAncestor() const;
  CTreeNodeContainer* LastVisibleNode();
  // The shown node above this one (for the Up key) and below it (for the Down key), or null.
  CTreeNodeContainer* NextVisibleNode() const;
  CTreeNodeContainer* FindNeighbourNode() const;
  void Page(KeyAction direction);

  CWidget* rows_;
  CTreeLayout* layout_ = nullptr;
  CTextLabel* label_;
  int applied_height_ = -1;
  uint16_t collapsed_arrow_ = 0;
  uint16_t expanded_arrow_ = 0;
  uint16_t icon_ = 0;
  uint16_t hover_icon_ = 0;
  bool expandable_ = false;
  bool expanded_ = false;
  bool over_icon_ = false;
};
