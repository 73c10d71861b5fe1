#pragma once

#include "text_ui/browser/controls/one_of.h"

// An ordered list, shown with each option on a row of its own. In the open list "+", "-" and
// dragging move the selected option; the order is stored when the list closes, even on Esc.
class ORDERED_LIST_OBJECT : public ONE_OF_OBJECT {
 public:
  using ONE_OF_OBJECT::ONE_OF_OBJECT;

  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  EFI_STATUS HandleWithListOpen(ACTION_OBJECT& action) override;
  EFI_STATUS OpenOrStepOption(KeyAction command) override;

  size_t EntryWidth() const;
  // Fetches the options and puts them in the stored order.
  void SortOrderedItemsByValue();
  // What a click in the open list amounts to: "+" or "-" during a drag, else nothing.
  KeyAction TrackDrag(const ACTION_OBJECT& action);
  void MoveOrderedItem(bool up);
  void CommitOrderedList();

  bool dragging_ = false;
};
