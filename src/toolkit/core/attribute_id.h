#pragma once

#include <cstdint>

// Names what an AttributeListEntry sets. A picture is given by a firmware file (...File, a GUID) or
// by an image id (...Id) in an image package (...Package, a GUID; the toolkit's own when none is
// given).
enum class AttributeId : uint32_t {
  kNone = 0,

  // Every control.
  kX = 301,
  kY = 302,
  kWidth = 303,
  kHeight = 304,
  kTextColor = 305,
  kBackgroundColor = 306,
  kTextBuffer = 308,
  kFontId = 309,
  kFontSize = 310,
  kTextAlignA = 312,  // Static texts and fields: vertical. Buttons and tree nodes: horizontal.
  kPictureFile = 313,
  kTextColorFocused = 314,
  kTextColorDisabled = 315,
  kTextColorHover = 316,
  kTextColorHoverFocused = 317,
  kHMargin = 322,
  kVMargin = 323,
  kPictureFileFocused = 324,
  kPictureFileHover = 326,
  kPictureFileHoverFocused = 327,
  kTextAlignB = 328,  // The axis that kTextAlignA does not set.
  kAlpha = 329,
  kAutoSizeHeight = 330,
  kAutoSizeWidth = 331,
  kAutoSize = 332,
  kFocusable = 335,
  kBackgroundColorFocused = 336,
  kBackgroundColorHover = 337,
  kBackgroundColorHoverFocused = 338,
  kBackgroundColorDisabled = 339,
  kTrailMarking = 366,
  kPicturePackage = 367,
  kPicturePackageFocused = 368,
  kPicturePackageHover = 370,
  kPicturePackageHoverFocused = 371,
  kPictureId = 372,
  kPictureIdFocused = 373,
  kPictureIdHover = 375,
  kPictureIdHoverFocused = 376,
  kIconPackage = 377,
  kIconPackageFocused = 378,
  kIconPackageHover = 379,
  kIconPackageHoverFocused = 380,
  kIconPackageDisabled = 381,
  kIconId = 382,
  kIconIdFocused = 383,
  kIconIdHover = 384,
  kIconIdHoverFocused = 385,
  kIconIdDisabled = 386,
  kBoxFill = 393,
  kBoxFrame = 394,
  kBoxShadow = 395,
  kKeysToNeighbour = 409,
  kFrameColor = 1000,
  kFrameColorFocused = 1001,
  kFrameColorDisabled = 1002,
  kFrameColorHover = 1003,
  kFrameColorHoverFocused = 1004,
  kFillColor = 1005,
  kFillColorFocused = 1006,
  kFillColorDisabled = 1007,
  kFillColorHover = 1008,
  kFillColorHoverFocused = 1009,
  kTextColorMarked = 1024,

  // Containers. They scale these lengths themselves.
  kStackDirection = 340,  // A StackDirection.
  kCrossExtra = 341,
  kLayoutMarginX = 342,
  kLayoutMarginY = 343,
  kLayoutSpacingX = 344,
  kLayoutSpacingY = 345,
  kStartOffset = 346,
  kItemSpacing = 347,
  kNavMode = 353,     // A NavMode.
  kTickPeriod = 354,  // In steps of 100 ms.
  kActivateOnFocus = 388,
  kNoWrap = 400,
  kClipChildren = 405,
  kPackMode = 407,  // A PackMode.

  // Texts, fields and buttons.
  kLabelX = 333,
  kLabelRightInset = 334,
  kTextPanelAutoSize = 349,
  kIconSize = 350,
  kTextWidth = 351,
  kIconLayout = 352,
  kCommitAtOnce = 355,
  kFocusActivates = 392,  // Text buttons only; an image button takes and ignores it.
  kTextBackground = 396,
  kTextBackgroundFocused = 397,
  kActivateUnfocusable = 399,
  kNotify = 401,
  kMinimumHeight = 402,
  kPictureLabelX = 403,
  kPictureLabelY = 404,
  kLabelAutoHeight = 406,
  kBadgeId = 604,
  kBadgeIdHover = 605,

  // Tree nodes.
  kExpandable = 348,
  kExpandedArrowId = 599,
  kCollapsedArrowId = 600,
  kSpareImageId = 601,  // A tree node takes it and shows nothing by it.
  kNodeIconId = 602,
  kNodeIconIdHover = 603,

  // Charts and the fan-curve editor.
  kCurveRecord = 361,
  // The fan-curve editor takes these two and nothing reads them: its plot has no further margins.
  kPlotExtraA = 362,
  kPlotExtraB = 363,
  kPlotOffsetX = 364,
  kPlotOffsetY = 365,
  kChartRecord = 387,
  kCurveColor = 389,

  // List boxes and combo boxes.
  kItemsAutoSize = 390,
  kDropUp = 391,
  kReportRelease = 408,
  kButtonHeight = 512,
  kButtonWidth = 513,
  kListTextColor = 1010,
  kListBackgroundColor = 1011,
  kListTextColorFocused = 1012,
  kListBackgroundColorFocused = 1013,
  kListTextColorHover = 1014,
  kListBackgroundColorHover = 1015,
  kItemTextColor = 1016,
  kItemBackgroundColor = 1017,
  kItemTextColorFocused = 1018,
  kItemBackgroundColorFocused = 1019,
  kItemTextColorHover = 1020,
  kItemBackgroundColorHover = 1021,
  kItemTextColorHoverFocused = 1022,
  kItemBackgroundColorHoverFocused = 1023,

  // Slide switches.
  kSwitchLabels = 398,
  kSwitchOnFile = 501,
  kSwitchOffFile = 502,
  kSwitchOnFileDisabled = 503,
  kSwitchOffFileDisabled = 504,
  kSwitchOnFileHover = 505,
  kSwitchOffFileHover = 506,
  kSwitchOnFileFocused = 507,
  kSwitchOffFileFocused = 508,
  kSwitchOnFileHoverFocused = 509,
  kSwitchOffFileHoverFocused = 510,
  kSwitchOnPackage = 539,
  kSwitchOffPackage = 540,
  kSwitchOnPackageDisabled = 541,
  kSwitchOffPackageDisabled = 542,
  kSwitchOnPackageHover = 543,
  kSwitchOffPackageHover = 544,
  kSwitchOnPackageHoverFocused = 545,
  kSwitchOffPackageHoverFocused = 546,
  kSwitchOnPackageFocused = 547,
  kSwitchOffPackageFocused = 548,
  kSwitchOnId = 549,
  kSwitchOffId = 550,
  kSwitchOnIdDisabled = 551,
  kSwitchOffIdDisabled = 552,
  kSwitchOnIdHoverFocused = 553,
  kSwitchOffIdHoverFocused = 554,
  kSwitchOnIdHover = 555,
  kSwitchOffIdHover = 556,
  kSwitchOnIdFocused = 557,
  kSwitchOffIdFocused = 558,

  // Value dials.
  kDialFaceFile = 514,
  kDialNeedleFile = 515,
  kDialSecondNeedleFile = 516,
  kDialFacePackage = 559,
  kDialNeedlePackage = 560,
  kDialSecondNeedlePackage = 561,
  kDialFaceId = 562,
  kDialNeedleId = 563,
  kDialSecondNeedleId = 564,
  kDialStartAngle = 517,
  kDialEndAngle = 518,

  // Date and time pickers.
  kFieldWidth = 527,
  kFieldHeight = 528,
  kIncrementFile = 519,
  kIncrementFileHover = 521,
  kIncrementFileFocused = 522,
  kDecrementFile = 523,
  kDecrementFileHover = 525,
  kDecrementFileFocused = 526,
  kSetButtonFile = 529,
  kSetButtonFileHover = 531,
  kSetButtonFileFocused = 532,
  kCancelButtonFile = 533,
  kCancelButtonFileHover = 535,
  kCancelButtonFileFocused = 536,
  kIncrementPackage = 565,
  kIncrementPackageHover = 567,
  kIncrementPackageFocused = 568,
  kDecrementPackage = 569,
  kDecrementPackageHover = 571,
  kDecrementPackageFocused = 573,
  kSetButtonPackage = 574,
  kSetButtonPackageHover = 576,
  kSetButtonPackageFocused = 577,
  kCancelButtonPackage = 578,
  kCancelButtonPackageHover = 580,
  kCancelButtonPackageFocused = 581,
  kIncrementId = 582,
  kIncrementIdHover = 584,
  kIncrementIdFocused = 585,
  kDecrementId = 586,
  kDecrementIdHover = 588,
  kDecrementIdFocused = 589,
  kSetButtonId = 590,
  kSetButtonIdHover = 592,
  kSetButtonIdFocused = 593,
  kCancelButtonId = 594,
  kCancelButtonIdHover = 596,
  kCancelButtonIdFocused = 597,
};

enum class StackDirection : int { kUnset = -1, kVertical = 0, kHorizontal = 1 };

// How a page container treats the arrow keys of the controls inside it.
enum class NavMode : uint32_t {
  kWrap = 0,             // All four arrows move among the children and wrap around.
  kPassAtEnds = 1,       // All four move; past either end the outer container takes over.
  kRowWithTab = 2,       // Left and right as kPassAtEnds, Tab wraps. Also any unnamed value.
  kRowPassDown = 3,      // Left and right wrap; down goes outward, up is dropped.
  kRowPassUp = 4,        // Left and right wrap; up goes outward, down is dropped.
  kRowPassVertical = 5,  // Left and right wrap; up and down go outward.
  kClosedRow = 6,        // Left and right stop at the ends; up and down are dropped.
  kTransparent = 7,      // Every message goes outward unchanged.
};

// How a pack panel places its children. In every mode but kPlain, left and right move among them.
enum class PackMode : int {
  kPlain = 0,
  kArrowsAndTab = 1,
  kArrows = 2,
  kFromBottomRight = 3,
};
