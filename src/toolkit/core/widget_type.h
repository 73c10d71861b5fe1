#pragma once

#include <cstdint>

// The codes by which page tables ask the widget factory for a control.
enum class WidgetType : uint32_t {
  kNone = 0,

  kStaticText = 1001,
  kTextButton = 1002,
  kSlideSwitch = 1003,
  kListBox = 1004,
  kStateImage = 1005,
  kEditBox = 1006,
  kBareWidget = 1007,
  kComboBox = 1008,
  kValueDial = 1009,
  kDatePicker = 1010,
  kTimePicker = 1011,
  kLevelBar = 1012,
  kClickableValueLabel = 1013,
  kTextArea = 1014,
  kClockDisplay = 1015,
  kCurveChart = 1016,
  kLabelledImage = 1017,
  kShape = 1018,
  kBusySpinner = 1019,
  kAnimatedImage = 1020,
  kLayeredImageButton = 1021,
  kImageButton = 1022,

  kPage = 2001,
  kVerticalList = 2002,
  kHorizontalList = 2003,
  kPackPanel = 2004,
  kHorizontalStrip = 2005,
  kWrapPanel = 2006,
  kScrollStack = 2007,
  kTreeNode = 2008,
  kFanCurve = 2009,
  kSlidePanel = 2010,
  kSetupPage = 2011,
};
