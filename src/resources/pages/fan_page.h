#pragma once

#include "front_end/page_model/page_table.h"

namespace fan_page {

// clang-format off
enum : NodeId {
  kRoot = 43008, kDimming, kPanel, kActiveChart, kDimmedChart, kTitle, kInstruction,
  kLeftColumn, kOptimizeAll, kRule, kFanList, kFanEntry, kDivider,
  kSwitchArea, kModeSwitch, kCurveArea, kCurve, kPoint,
  kProfileBar, kSlider, kStandard, kSilent, kTurbo, kFullSpeed, kManual, kFanOff, kFanOffLabel,
  kButtonBar, kUndo, kApply, kExit,
};
// clang-format on

extern const PageTable kPage;

}  // namespace fan_page
