#pragma once

#include "front_end/page_model/page_table.h"

namespace advanced_frame {

enum : NodeId {
  kRoot = 30720,
  kBackground,
  kOverlay,
  kLogo,
  kTitle,
  kVersionLine,

  kTopStrip,
  kClock,
  kClockDivider,
  kButtonBarBack,
  kButtonBar,
  kLanguageButton,
  kFavouritesButton,
  kFanButton,
  kHotKeysButton,

  kFormHolder,
  kMenuBar,
  kMenuEntry,
  kFormArea,
  kHelpIcon,
  kHelpLine,

  kBottomBar,
  kLastModifiedButton,
  kEasyModeButton,
  kFaqButton,
  kBottomDivider,

  kMonitor,
  kMonitorList,
  kMonitorHeading,
  kMonitorIcon,
  kMonitorTitle,
  kMonitorGroupTitle,
  kMonitorPair,
  kMonitorWidePair,
  kMonitorLabel,
  kMonitorWideLabel,
  kMonitorValue,
  kMonitorWideValue,
  kMonitorSeparator,
};

extern const PageTable kPage;

}  // namespace advanced_frame
