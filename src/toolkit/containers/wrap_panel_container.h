#pragma once

#include "toolkit/containers/container.h"

class CWrapLayout;

// A panel whose children flow in rows and can be dragged into a new order, which the focus follows.
class CWrapPanelContainer final : public CContainer {
 public:
  explicit CWrapPanelContainer(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return inner_; }
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CWidget* inner_;
  CWrapLayout* layout_;
};
