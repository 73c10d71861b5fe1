#pragma once

#include "front_end/page_model/page_table.h"

namespace list_popup {

enum : NodeId {
  kPanel = 24,
  kList = 16384,
  kRoot,
  kDimming,
  kTitle = 16388,
  kOk,
  kCancel,
  kListArea = 16392,
  kRule,
  kMessage,
  kButtonArea,
};

extern const PageTable kPage;

}  // namespace list_popup
