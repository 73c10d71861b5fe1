#pragma once

#include "toolkit/containers/scrolling_container.h"

class CStackLayout;

// A list that scrolls vertically and moves the focus through its items.
class CVerticalListContainer final : public CScrollingContainer {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kVerticalListContainer;

  explicit CVerticalListContainer(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(WidgetMessage message) override;

 private:
  bool MoveFocus(Direction direction);
  CWidget* RevealEnd(Direction direction);
  void PageUp();
  void PageDown();
  void ScrollPageBy(int distance);
  void RevealFocusTrail();

  CStackLayout* layout_;
};
