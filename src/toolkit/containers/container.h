#pragma once

#include "toolkit/core/base_control.h"

enum class Direction { kBackward, kForward };

// The edge of a viewport at which a move in that direction brings new children in.
constexpr ScrollEdge EdgeAhead(Direction direction) {
  return direction == Direction::kForward ? ScrollEdge::kTrailing : ScrollEdge::kLeading;
}

constexpr Direction Opposite(Direction direction) {
  return direction == Direction::kForward ? Direction::kBackward : Direction::kForward;
}

// What the containers share: remembering where the focus is inside them, and moving it on.
class CContainer : public CBaseControl {
 public:
  using CBaseControl::CBaseControl;

 protected:
  // Backward for left and up, forward for right and down, nothing for any other key.
  static std::optional<Direction> DirectionOf(KeyAction action);
  // Gives the focus to the widget unless it is null, and says whether it did.
  static bool Focus(CWidget* widget);

  void PassUp(WidgetMessage message) { GetWidget()->PostMessage(message); }
  // On kFocusIn: remembers the widget that announced it and announces this one further up.
  void RecordFocusTrail();
  // The same, and then moves the mark.
  void RecordFocusTrailAndMark();

  // The nearest focusable widget in the siblings of the remembered one; null when there is none.
  CWidget* FindNeighbour(Direction direction) const;
  // The same, starting from the far end of those siblings.
  CWidget* FindWrappedNeighbour(Direction direction) const;
  // Moves the focus to the neighbour, with `wrap` around the ends, and says whether it did.
  bool FocusNeighbour(Direction direction, bool wrap);

  // On kRestoreItemOrder: has the parent's layout restore its order, and passes the message up.
  void RestoreItemOrder();
};
