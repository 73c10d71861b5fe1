#pragma once

#include "toolkit/containers/inner_panel.h"

class CStackLayout;

// A drawer. It slides in from the right when the pointer enters its top right corner, and slides
// out and hides when the pointer leaves it to the left.
class CHorizontalStripContainer final : public CInnerPanel {
 public:
  explicit CHorizontalStripContainer(CWidget* parent);

  bool IsOpen() const { return open_; }

  void ApplyAttributes(AttributeList attributes) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(WidgetMessage message) override;
  void OnProgress(uint32_t id, double fraction) override;
  void OnFinished(uint32_t id) override;

 private:
  void StartSlide(bool open);
  void SetShown(bool shown);
  // The items take part in the focus only while the strip is open.
  void SetChildrenFocusable(bool focusable);

  CStackLayout* layout_;
  CAnimation slide_;
  std::optional<PixelPoint> rest_position_;
  bool open_ = false;
};
