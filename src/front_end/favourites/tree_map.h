// The settings of a menu, with those of its sub-forms under the references that lead to them.
#pragma once

#include <string>
#include <vector>

#include "platform/variables/front_end.h"

struct PAGE_RECORD;

struct TreeMapEntry {
  std::u16string prompt;
  MyFavEntry favourite;
  std::vector<TreeMapEntry> nested;
};

std::vector<TreeMapEntry> BuildTreeMap(const PAGE_RECORD& menu);
