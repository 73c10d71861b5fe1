#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "text_ui/dialogs/label.h"
#include "text_ui/text_object.h"

// A rectangle of a page and the controls in it. The main frame stacks its controls, scrolls them
// and moves the selection among them; the others hold a single label or the tab bar.
class FRAME_OBJECT : public BASE_OBJECT {
 public:
  FRAME_OBJECT(const FRAME_DESCRIPTOR& descriptor, uint16_t page_id)
      : descriptor_(descriptor), page_id_(page_id) {}

  // Appends a control that is ready to be drawn, one row high until it is measured.
  void AddControl(std::unique_ptr<CONTROL_OBJECT> control);
  // Fills the frame with a label, whose text SetText then sets.
  void AddFrameLabel(Justification justification);
  void SetText(EFI_HII_HANDLE strings, uint16_t string_id);

  // EFI_UNSUPPORTED for a frame that is disabled or empty.
  EFI_STATUS Draw() override;
  // Keys go to the selected control and then move the selection; ticks go to every control.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

  // False, and no change, when the control refuses the focus.
  bool SelectFrameControl(size_t index);
  // Scrolls to the top and selects the first control that takes the focus.
  void SelectFirstControl();
  // Selects the control of this question, if the frame has one.
  void SelectQuestion(uint16_t question_id);
  // Scrolls and selects as far as possible like the frame that this one replaces.
  void TakeViewFrom(const FRAME_OBJECT& old);

  // Whether the selected control is in the middle of a change.
  bool IsEditing() const { return selected_control() && selected_control()->editing(); }

  const FRAME_DESCRIPTOR& descriptor() const { return descriptor_; }
  const std::vector<std::unique_ptr<CONTROL_OBJECT>>& controls() const { return controls_; }
  CONTROL_OBJECT* selected_control() const;

 private:
  bool is_main() const { return descriptor_.type == FrameType::kMain; }
  size_t LastIndex() const { return controls_.size() - 1; }
  // The bottom row of the main frame stays free.
  size_t UsableRows() const { return descriptor_.height - 1; }
  bool IsVisible(size_t index) const { return index >= first_visible_ && index <= last_visible_; }
  bool TakesRoom(size_t index) const;
  size_t RowsOf(size_t index) const;
  size_t RowsBefore(size_t index) const;
  std::optional<size_t> NextShown(size_t from, bool up) const;

  void DropSelection();
  // Selects the first control that takes the focus, walking from `from` to `to`.
  bool SelectAmong(size_t from, size_t to);

  // Each scrolls the control to that edge and shows as many beside it as fit.
  void ShowFrom(size_t first);
  void ShowUpTo(size_t last);

  void ClearBackground() const;
  void MeasureFrameControls();
  void LayOutControls();
  void DrawScrollBar();

  EFI_STATUS HandleKey(ACTION_OBJECT& action);
  EFI_STATUS MoveFrameSelection(bool up);
  // Both return whether there was anything to scroll.
  bool ScrollFramePageUp();
  bool ScrollFramePageDown();

  const FRAME_DESCRIPTOR descriptor_;
  const uint16_t page_id_;
  std::vector<std::unique_ptr<CONTROL_OBJECT>> controls_;
  LABEL_OBJECT* label_ = nullptr;  // The only control, in a frame that shows a text.
  std::optional<size_t> selected_ = 0;
  size_t first_visible_ = 0;
  size_t last_visible_ = 0;
  bool scroll_bar_shown_ = false;
};
