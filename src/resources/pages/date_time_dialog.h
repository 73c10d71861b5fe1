#pragma once

#include "front_end/page_model/page_table.h"

namespace date_time_dialog {

enum : NodeId {
  kRoot = 40987,
  kDimming,
  kBand,
  kTitle,
  kHelp,
  kDateRow,
  kTimeRow,
  kButtonRow,
  kFirstLabel,
  kSecondLabel,
  kThirdLabel,
  kFirstSeparator,
  kSecondSeparator,
  kYear,
  kMonth,
  kDay,
  kHour,
  kMinute,
  kSecond,
  kSave,
  kCancel,
};

extern const PageTable kPage;

}  // namespace date_time_dialog
