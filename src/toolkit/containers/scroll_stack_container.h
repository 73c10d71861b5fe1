#pragma once

#include <cstdint>
#include <span>

#include "toolkit/containers/scrolling_container.h"

class CScrollStackLayout;

// A scrolling row or column whose children the user can drag into a new order. After every release
// the owner gets kActivated with an array of uint16_t: the id of each child, in their new order.
class CScrollStackContainer final : public CScrollingContainer {
 public:
  explicit CScrollStackContainer(CWidget* parent);

  // Gives the children their ids, in child order.
  void SetChildIds(std::span<const uint16_t> ids);
  // Both take such ids too: as an IdList, and as an array of uint16_t.
  void SetValueRecord(ValueRecord record) override;
  void SetData(ValueData data) override;
  // Arranges the children and scrolls back to the start.
  void ResetScroll();

  void ApplyAttributes(AttributeList attributes) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(WidgetMessage message) override;

 private:
  Axis StackAxis() const;
  bool HasDirection() const;
  void SetUpStack();
  void FollowExtent();
  void MoveFocus(Direction direction);

  CScrollStackLayout* layout_;
};
