#pragma once

#include "toolkit/containers/scrolling_container.h"

class CStackLayout;

// A row that scrolls sideways. Left and right move the focus along it and wrap at the ends.
class CHorizontalListContainer final : public CScrollingContainer {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kHorizontalListContainer;

  explicit CHorizontalListContainer(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(WidgetMessage message) override;

 private:
  bool MoveFocus(Direction direction);

  CStackLayout* layout_;
  bool activate_on_focus_ = false;
  bool no_wrap_ = false;
  bool passing_left_up_ = false;
};
