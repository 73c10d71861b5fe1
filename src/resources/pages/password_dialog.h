#pragma once

#include "front_end/page_model/page_table.h"

namespace password_dialog {

enum : NodeId {
  kRoot = 8192,
  kDimming,
  kBand,
  kTitle,
  kCurrentLabel = 8198,
  kCurrent,
  kNewLabel = 8201,
  kNew = 8208,
  kRepeatedLabel = 8210,
  kRepeated,
  kOk,
  kCancel,
};

extern const PageTable kPage;
// For a control that has no password yet: the other two lines move up.
extern const PageAttributeTable kLooksWithoutCurrent;

}  // namespace password_dialog
