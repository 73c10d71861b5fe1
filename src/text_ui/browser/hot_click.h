#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "text_ui/text_object.h"

class APPLICATION_OBJECT;

// The mark in the flag of the help regions' rows.
inline constexpr uint64_t kMarkedHelpRegion = 1;

// A region of the screen that reacts to the pointer.
struct HOT_CLICK_ENTRY {
  // Gets the line of the region that was clicked, counted from 0.
  using Handler = void (*)(APPLICATION_OBJECT&, const ACTION_OBJECT& click, size_t line);

  // Its edges, all included.
  uint32_t left;
  uint32_t top;
  uint32_t right;
  uint32_t bottom;
  Handler handler;  // Null where a click is swallowed.
  // kMarkedHelpRegion in the rows of the help regions, else 0. The objects keep it; nothing reads
  // it.
  uint64_t flag;
};

// The regions of the 100 x 31 layout make the first half of the table, those of the 80 x 24 layout
// the second, which ends with an empty row.
extern const std::array<HOT_CLICK_ENTRY, 7> gHotClickTable;

// The indices into gHotClickTable of the regions that the grid in use has: none on a grid that
// the forms browser has no layout for.
struct HotClickRange {
  size_t first;
  size_t end;
};
HotClickRange HotClicksOfGrid(size_t count);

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
