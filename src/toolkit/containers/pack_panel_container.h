#pragma once

#include "toolkit/containers/container.h"

class CPackLayout;

// A panel whose children are packed. It can grow with them, and is highlighted while the focus or
// the pointer is inside it.
class CPackPanelContainer final : public CContainer {
 public:
  explicit CPackPanelContainer(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return inner_; }
  bool OnKey(KeyAction) override { return false; }
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(WidgetMessage message) override;

  // Whether the panel shows its highlight, that of the focus or that of the pointer.
  bool IsHighlighted() const;

 private:
  void Navigate(WidgetMessage message, Direction direction, bool inside);
  void SetInnerHeight(int height);
  void OnChildFocusIn();
  void OnChildFocusOut();
  void ShowHighlight(Argb color);
  void HideHighlight();
  Argb HoverColor() const;

  CWidget* highlight_;
  CWidget* inner_;
  CPackLayout* layout_;
  std::optional<int> applied_height_;
  PackMode mode_ = PackMode::kPlain;
  bool holds_focus_ = false;
};
