#pragma once

#include "front_end/page_model/page_table.h"

namespace list_dialog {

enum : NodeId {
  kRoot = 40970,
  kDimming,
  kBand,
  kPanel,
  kTitle,
  kRule,
  kSubtitle,
  kList,
  kOk,
  kCancel,
};

extern const PageTable kPage;
extern const PageAttributeTable kLooksWithoutSubtitle;

}  // namespace list_dialog
