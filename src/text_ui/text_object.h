#pragma once

// The roots of everything that draws itself on the text screen and reacts to input.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/data/records.h"
#include "text_ui/input/action_source.h"
#include "text_ui/screen/screen_layout.h"

// Whether a control in this state is on the screen.
constexpr bool IsDrawn(CONTROL_CONDITION_STATE state) {
  return state == CONTROL_CONDITION_STATE::kShown || state == CONTROL_CONDITION_STATE::kGreyed;
}

class BASE_OBJECT {
 public:
  BASE_OBJECT() = default;
  virtual ~BASE_OBJECT() = default;
  BASE_OBJECT(const BASE_OBJECT&) = delete;
  BASE_OBJECT& operator=(const BASE_OBJECT&) = delete;

  // Draws into the screen buffer and marks the rows dirty.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED when the action was not consumed and may be passed on.
  virtual EFI_STATUS HandleAction(ACTION_OBJECT&) { return EFI_UNSUPPORTED; }
};

// Offers the action to the objects in turn; true once one of them has consumed it.
template <typename Objects>
bool AnyHandles(const Objects& objects, ACTION_OBJECT& action) {
  return std::ranges::any_of(
      objects, [&](const auto& object) { return !EFI_ERROR(object->HandleAction(action)); });
}

// An object with a place on the screen: a dialog, or what shows one control record of a form.
class CONTROL_OBJECT : public BASE_OBJECT {
 public:
  // Keeps a copy of the record. EFI_UNSUPPORTED unless it is a visible one with an opcode.
  virtual EFI_STATUS Initialize(const CONTROL_RECORD& record);

  // EFI_UNSUPPORTED when the object cannot take the focus.
  virtual EFI_STATUS SetFocus(bool) { return EFI_UNSUPPORTED; }

  // The rows that the object needs in that frame.
  virtual size_t GetControlHeight(const FRAME_DESCRIPTOR&) { return 1; }

  void SetPosition(size_t column, size_t row);
  virtual void SetDimensions(size_t width, size_t height);
  // An argument of 0 keeps that half of the colours.
  void SetAttributes(uint8_t foreground, uint8_t background);

  const CONTROL_RECORD& record() const { return record_; }
  size_t column() const { return column_; }
  size_t row() const { return row_; }
  size_t width() const { return width_; }
  size_t height() const { return height_; }
  uint8_t attribute() const { return foreground_ | background_; }
  bool focused() const { return focused_; }
  // True while a change is under way: typed but not yet entered, or in an open pop-up.
  bool editing() const { return editing_; }

  void set_frame_type(FrameType type) { frame_type_ = type; }

 protected:
  bool Contains(const CLICK_RECORD& click) const;
  void MarkDirty() const;

  // Counts a timer action against the record's refresh interval. True each time it runs out.
  bool CountDownToRefresh();

  CONTROL_RECORD record_{};
  size_t column_ = 0;
  size_t row_ = 0;
  size_t width_ = 0;
  size_t height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
  bool focused_ = false;
  bool editing_ = false;
  FrameType frame_type_ = FrameType::kMain;

 private:
  uint8_t refresh_countdown_ = 0;
};
