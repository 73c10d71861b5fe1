#pragma once

#include "toolkit/containers/inner_panel.h"

class CWrapLayout;

// A panel whose children flow in rows and can be dragged into a new order, which the focus follows.
class CWrapPanelContainer final : public CInnerPanel {
 public:
  explicit CWrapPanelContainer(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;

 private:
  CWrapLayout* layout_;
};
