#include "toolkit/rendering/dirty_region.h"

void DirtyRegion::Add(PixelRect area, const PixelRect& screen) {
  area = area.Intersection(screen);
  if (area.IsEmpty()) return;

  // A grown area can reach ones that it missed before, so the search starts over after each merge.
  for (size_t i = 0; i < count_;) {
    if (!areas_[i].Overlaps(area)) {
      ++i;
      continue;
    }
    area = area.Union(areas_[i]);
    areas_[i] = areas_[--count_];
    i = 0;
  }

  if (count_ == areas_.size()) {
    count_ = 0;
    area = screen;
  }
  areas_[count_++] = area;
}
