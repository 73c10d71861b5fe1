#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "text_ui/text_object.h"

class APPLICATION_OBJECT;

// A region of the screen that reacts to the pointer.
struct HOT_CLICK_ENTRY {
  // Gets the line of the region that was clicked, counted from 0.
  using Handler = void (*)(APPLICATION_OBJECT&, const ACTION_OBJECT& click, size_t line);

  // The region exists only on this grid.
  size_t screen_columns;
  size_t screen_rows;
  // Its edges, all included.
  uint32_t left;
  uint32_t top;
  uint32_t right;
  uint32_t bottom;
  Handler handler;  // Null where a click is swallowed.
};

extern const std::array<HOT_CLICK_ENTRY, 6> gHotClickTable;

class HOT_CLICK_OBJECT : public BASE_OBJECT {
 public:
  HOT_CLICK_OBJECT(APPLICATION_OBJECT& application, const HOT_CLICK_ENTRY& entry)
      : application_(application), entry_(entry) {}

  // Clears the action that it consumes. Takes none while a modal page is shown.
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  bool IsHit(const CLICK_RECORD& click) const;

  APPLICATION_OBJECT& application_;
  const HOT_CLICK_ENTRY entry_;
};
