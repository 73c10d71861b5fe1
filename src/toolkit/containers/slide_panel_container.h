#pragma once

#include "toolkit/containers/page_container.h"

// A page container that keeps the focus inside: the arrows and Tab wrap around its children.
class CSlidePanelContainer final : public CPageContainer {
 public:
  explicit CSlidePanelContainer(CWidget* parent);

  // Moves from `start` to `end` over 400 ms and then jumps to `final_position`.
  void Slide(PixelPoint start, PixelPoint end, PixelPoint final_position);
  bool IsSliding() const { return slide_.IsRunning(); }

  void OnNotify(WidgetMessage message) override;
  void OnProgress(uint32_t id, double fraction) override;
  void OnFinished(uint32_t id) override;

 private:
  CAnimation slide_;
  PixelPoint slide_start_;
  PixelPoint slide_end_;
  PixelPoint final_position_;
};
