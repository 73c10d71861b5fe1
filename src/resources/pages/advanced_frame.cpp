#include "resources/pages/advanced_frame.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/language_popup.h"
#include "front_end/dialogs/date_time_dialog.h"
#include "front_end/fans/fan_page.h"
#include "front_end/favourites/favourites_page.h"
#include "resources/pages/main_page.h"
#include "resources/strings/advanced_mode.h"
#include "resources/strings/common.h"

namespace advanced_frame {
namespace {

using namespace main_page;
using Type = WidgetType;
using Id = AttributeId;

constexpr uint16_t kOverlayPicture = 1;
constexpr uint16_t kTitlePicture = 5;
constexpr uint16_t kMonitorSeparatorPicture = 12;
constexpr uint16_t kMonitorPicture = 769;
constexpr uint16_t kHotKeysIcon = 771;
constexpr uint16_t kHotKeysIconHover = 772;
constexpr uint16_t kFavouritesIcon = 775;
constexpr uint16_t kFavouritesIconHover = 776;
constexpr uint16_t kFanIcon = 783;
constexpr uint16_t kFanIconHover = 784;

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage},
    {.node = kBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kOverlay, .parent = kRoot, .type = Type::kStateImage},
    {.node = kLogo, .parent = kRoot, .type = Type::kStateImage, .is_logo = true},
    {.node = kTitle, .parent = kRoot, .type = Type::kStateImage},
    {.node = kVersionLine, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kVersionLine},

    {.node = kFormHolder, .parent = kRoot, .type = Type::kSetupPage},
    {.node = kMenuBar, .parent = kFormHolder, .type = Type::kHorizontalList},
    {.node = kFormArea, .parent = kFormHolder, .type = Type::kPage},
    {.node = kHelpIcon, .parent = kFormHolder, .type = Type::kStateImage},
    {.node = kHelpLine, .parent = kFormHolder, .type = Type::kStaticText},

    {.node = kTopStrip, .parent = kRoot, .type = Type::kPage},
    {.node = kClock, .parent = kTopStrip, .type = Type::kClockDisplay,
     .on_activate = OpenDateTimeDialog},
    {.node = kClockDivider, .parent = kTopStrip, .type = Type::kStateImage},
    {.node = kButtonBarBack, .parent = kTopStrip, .type = Type::kStateImage},
    {.node = kButtonBar, .parent = kTopStrip, .type = Type::kHorizontalList},
    {.node = kLanguageButton, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kLanguageButton, .hint = StringId::kLanguageHint,
     .on_activate = OnLanguageButton},
    {.node = kFavouritesButton, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kMyFavoriteButton, .hint = StringId::kMyFavoriteHint,
     .on_activate = OnMyFavoriteButton},
    {.node = kFanButton, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kFanControlButton, .hint = StringId::kFanControlHint,
     .on_activate = OnFanControlButton},
    {.node = kHotKeysButton, .parent = kButtonBar, .type = Type::kTextButton},

    {.node = kBottomBar, .parent = kRoot, .type = Type::kPackPanel},
    {.node = kLastModifiedButton, .parent = kBottomBar, .type = Type::kTextButton,
     .text = StringId::kLastModifiedButton, .on_activate = OnLastModifiedButton},
    {.node = kBottomDivider, .parent = kBottomBar, .type = Type::kStateImage},
    {.node = kEasyModeButton, .parent = kBottomBar, .type = Type::kTextButton,
     .text = StringId::kEasyModeButton, .on_activate = OnEasyModeButton},
    {.node = kBottomDivider, .parent = kBottomBar, .type = Type::kStateImage},
    {.node = kFaqButton, .parent = kBottomBar, .type = Type::kTextButton},

    {.node = kMonitor, .parent = kRoot, .type = Type::kPage},
    {.node = kMonitorList, .parent = kMonitor, .type = Type::kPackPanel},
    {.node = kMonitorHeading, .parent = kMonitorList, .type = Type::kPackPanel},
    {.node = kMonitorIcon, .parent = kMonitorHeading, .type = Type::kStateImage},
    {.node = kMonitorTitle, .parent = kMonitorHeading, .type = Type::kStaticText,
     .text = StringId::kHardwareMonitor},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle, .more = {{Id::kNavMode, NavMode::kRowWithTab}}},
    {.node = kBackground, .style = kFullScreenStyle, .picture = kBackgroundPicture},
    {.node = kOverlay, .style = kFullScreenStyle, .picture = kOverlayPicture},
    {.node = kLogo, .at = {19, 15}, .size = {67, 14}, .picture = kLogoPicture},
    {.node = kTitle, .at = {105, 14}, .size = {360, 19}, .picture = kTitlePicture},
    {.node = kVersionLine, .style = kTextStyle, .at = {0, 738}, .width = 1024,
     .more = {{Id::kTextAlignB, Alignment::kCenter}}},

    {.node = kFormHolder, .at = {0, 81}, .size = {1024, 607}},
    {.node = kMenuBar, .at = {44, 0}, .size = {749, 29},
     .more = {{Id::kItemSpacing, 30}, {Id::kTrailMarking, true}}},
    {.node = kMenuEntry, .style = kBarButtonStyle, .size = {120, 29}, .font_size = 16,
     .more = {{Id::kTextPanelAutoSize, true}, {Id::kFocusActivates, true},
              {Id::kTextColorMarked, kCyan}}},
    // Left and right must reach the menu bar, not a form that is fading out.
    {.node = kFormArea, .at = {0, 30}, .size = {837, 466},
     .more = {{Id::kNavMode, NavMode::kTransparent}, {Id::kClipChildren, true}}},
    {.node = kHelpIcon, .at = {11, 518}, .size = {26, 26}, .picture = kHelpPicture},
    {.node = kHelpLine, .style = kTextStyle, .at = {50, 514}, .width = 777, .font_size = 13},

    {.node = kTopStrip, .at = {0, 0}, .size = {1024, 75},
     .more = {{Id::kNavMode, NavMode::kClosedRow}}},
    {.node = kClock, .style = kClockStyle, .at = {18, 43}},
    {.node = kClockDivider, .at = {198, 45}, .size = {3, 24}, .picture = kDividerPicture},
    {.node = kButtonBarBack, .at = {202, 41}, .size = {828, 30}, .picture = kButtonBarPicture},
    {.node = kButtonBar, .at = {208, 46}, .size = {816, 20},
     .more = {{Id::kItemSpacing, 16}, {Id::kNoWrap, true}}},
    {.node = kLanguageButton, .style = kTopButtonStyle<kLanguageIcon, kLanguageIconHover>},
    {.node = kFavouritesButton, .style = kTopButtonStyle<kFavouritesIcon, kFavouritesIconHover>},
    {.node = kFanButton, .style = kTopButtonStyle<kFanIcon, kFanIconHover>},
    {.node = kHotKeysButton, .style = kTopButtonStyle<kHotKeysIcon, kHotKeysIconHover>},

    {.node = kBottomBar, .style = kBottomBarStyle},
    {.node = kLastModifiedButton, .style = kBottomButtonStyle},
    {.node = kEasyModeButton, .style = kModeButtonStyle},
    {.node = kFaqButton, .style = kBottomButtonStyle},
    {.node = kBottomDivider, .size = {3, 24}, .picture = kDividerPicture},

    {.node = kMonitor, .at = {844, 80}, .size = {180, 608}, .more = {{Id::kTickPeriod, 2}}},
    {.node = kMonitorList, .size = {178, 604},
     .more = {{Id::kLayoutMarginX, 8}, {Id::kLayoutMarginY, 5},
              {Id::kLayoutSpacingX, 5}, {Id::kLayoutSpacingY, 15}}},
    {.node = kMonitorHeading, .size = {162, 20}, .more = {{Id::kLayoutSpacingX, 3}}},
    {.node = kMonitorIcon, .size = {18, 18}, .picture = kMonitorPicture},
    {.node = kMonitorTitle, .size = {141, 18}, .font_size = 16, .colour = kWhite},
    {.node = kMonitorGroupTitle, .size = {141, 18}, .font_size = 16, .colour = kCyan},
    {.node = kMonitorPair, .size = {78, 40}},
    {.node = kMonitorWidePair, .size = {156, 40}},
    {.node = kMonitorLabel, .size = {78, 16}, .font_size = 12, .colour = kLabelGrey},
    {.node = kMonitorWideLabel, .size = {156, 16}, .font_size = 12, .colour = kLabelGrey},
    {.node = kMonitorValue, .size = {78, 16}, .font_size = 12, .colour = kWhite},
    {.node = kMonitorWideValue, .size = {156, 16}, .font_size = 12, .colour = kWhite},
    {.node = kMonitorSeparator, .size = {162, 1}, .picture = kMonitorSeparatorPicture},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "advanced mode", .rows = kRows, .attributes = kLooks};

}  // namespace advanced_frame
