#pragma once

#include "front_end/page_model/page_table.h"

namespace easy_mode {

// clang-format off
enum : NodeId {
  kRoot = 47104, kBackground, kOverlay, kLogo, kTitle, kLowerLight, kUpperLight,
  kTopStrip, kClock, kClockDivider, kButtonBarBack, kLanguageButton,

  kInformationColumn, kInformationTitle, kModelLine, kCpuNameLine, kCpuSpeedLine, kMemoryLine,
  kTemperatureTitle, kTemperatureBack, kTemperatureChart, kTemperatureValue,
  kVoltageTitle, kVoltageValue, kBoardTemperatureTitle, kBoardTemperatureValue,

  kDramColumn, kDramTitle, kDimmLine, kSataTitle, kDriveList, kDriveLine,
  kKrvtTitle, kKrvtCombo, kKrvtDescription,

  kFanTitle, kFanRows, kFanRow, kFanSpinner, kFanLabel, kFanValue,
  kFanChartTitle, kFanChartBack, kFanChart, kFanButton,

  kRightColumn, kTuningPanel, kTuningTitle, kTuningInstruction, kTuningIcon, kTuningDial,
  kQuietLabel, kPerformanceLabel, kEnergyLabel, kPreviousButton, kProfileButton, kNextButton,
  kBootPanel, kBootTitle, kBootInstruction, kSwitchAll, kBootList, kBootMenuRule, kBootMenuButton,

  kBottomBar, kDefaultButton, kSaveButton, kAdvancedButton, kFaqButton, kBottomDivider,

  kFirstBootRow,  // Plus the row's BootDeviceClass.
};
// clang-format on

inline constexpr uint16_t kStoppedFanPicture = 1837;

// A node that shows one of a run of pictures.
struct PictureRun {
  NodeId node;
  uint16_t first_picture;
};

inline constexpr PictureRun kCornerLights[] = {{kLowerLight, 2385}, {kUpperLight, 2415}};
inline constexpr uint16_t kCornerLightFrames = 28;

// One picture for each tuning profile.
inline constexpr PictureRun kTuningPictures[] = {{kTuningIcon, 1800}, {kTuningDial, 1796}};

struct BootPanelLayout {
  int y;
  int height;
  int list_height;
};

// Expanded, it takes the place of the tuning panel too.
inline constexpr BootPanelLayout kCollapsedBootPanel = {230, 311, 245};
inline constexpr BootPanelLayout kExpandedBootPanel = {0, 541, 473};
inline constexpr int kBootListY = 66;

extern const PageTable kPage;

}  // namespace easy_mode
