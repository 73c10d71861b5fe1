#include "resources/pages/easy_mode.h"

#include "front_end/advanced_mode/language_popup.h"
#include "front_end/boot_pages/boot_menu_popup.h"
#include "front_end/boot_pages/boot_order_list.h"
#include "front_end/dialogs/date_time_dialog.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/fans/fan_page.h"
#include "resources/pages/control_styles.h"
#include "resources/pages/main_page.h"
#include "resources/pages/rows.h"
#include "resources/strings/advanced_mode.h"
#include "resources/strings/easy_mode.h"
#include "toolkit/controls/curve_chart.h"

namespace easy_mode {
namespace {

using namespace main_page;
using Id = AttributeId;
using Type = WidgetType;

constexpr uint16_t kOverlayPicture = 1792;
constexpr uint16_t kTemperatureGridPicture = 1793;
constexpr uint16_t kFanGridPicture = 1794;
constexpr uint16_t kTitlePicture = 1827;
constexpr uint16_t kBootMenuIcon = 1828;
constexpr uint16_t kBootMenuIconHover = 1829;

// The first of three: normal, under the pointer, focused.
constexpr uint16_t kPreviousPictures = 1289;
constexpr uint16_t kNextPictures = 1297;
constexpr uint16_t kDiscRowPictures = 1806;
constexpr uint16_t kDriveRowPictures = 1809;
constexpr uint16_t kUsbRowPictures = 1812;
constexpr uint16_t kFloppyRowPictures = 1818;

constexpr ChartRecord kTemperatureHistory = {.sample_scale = 100};
constexpr ChartRecord kFanCurveChart = {.shows_fan_curve = true};

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    // Esc does nothing here: the bottom bar names the ways out.
    {.node = kRoot, .type = Type::kPage},
    PictureRow(kBackground, kRoot),
    PictureRow(kOverlay, kRoot),
    {.node = kLogo, .parent = kRoot, .type = Type::kStateImage, .is_logo = true},
    PictureRow(kTitle, kRoot),
    {.node = kLowerLight, .parent = kRoot, .type = Type::kBusySpinner},
    {.node = kUpperLight, .parent = kRoot, .type = Type::kBusySpinner},

    {.node = kTopStrip, .parent = kRoot, .type = Type::kPage},
    {.node = kClock, .parent = kTopStrip, .type = Type::kClockDisplay,
     .on_activate = OpenDateTimeDialog},
    PictureRow(kClockDivider, kTopStrip),
    PictureRow(kButtonBarBack, kTopStrip),
    {.node = kLanguageButton, .parent = kTopStrip, .type = Type::kTextButton,
     .text = StringId::kLanguageButton, .hint = StringId::kLanguageHint,
     .on_activate = OnEasyLanguageButton},

    {.node = kInformationColumn, .parent = kRoot, .type = Type::kPackPanel},
    TextRow(kInformationTitle, kInformationColumn, StringId::kEasyInformation),
    TextRow(kModelLine, kInformationColumn),
    TextRow(kCpuNameLine, kInformationColumn),
    TextRow(kCpuSpeedLine, kInformationColumn),
    TextRow(kMemoryLine, kInformationColumn),
    TextRow(kTemperatureTitle, kRoot, StringId::kEasyCpuTemperature),
    PictureRow(kTemperatureBack, kRoot),
    {.node = kTemperatureChart, .parent = kRoot, .type = Type::kCurveChart},
    TextRow(kTemperatureValue, kRoot, StringId::kEasyNoReading),
    TextRow(kVoltageTitle, kRoot, StringId::kEasyCpuVoltage),
    TextRow(kVoltageValue, kRoot, StringId::kEasyNoReading),
    TextRow(kBoardTemperatureTitle, kRoot, StringId::kEasyBoardTemperature),
    TextRow(kBoardTemperatureValue, kRoot, StringId::kEasyNoReading),

    {.node = kDramColumn, .parent = kRoot, .type = Type::kPackPanel},
    TextRow(kDramTitle, kDramColumn, StringId::kEasyDramStatus),
    {.node = kDriveList, .parent = kRoot, .type = Type::kPackPanel},
    TextRow(kSataTitle, kDriveList, StringId::kEasySataInformation),
    TextRow(kKrvtTitle, kRoot, StringId::kKrvt),
    {.node = kKrvtCombo, .parent = kRoot, .type = Type::kComboBox},
    TextRow(kKrvtDescription, kRoot, StringId::kEasyNoReading),

    TextRow(kFanTitle, kRoot, StringId::kEasyFanProfile),
    {.node = kFanRows, .parent = kRoot, .type = Type::kPackPanel},
    TextRow(kFanChartTitle, kRoot, StringId::kEasyFanChartTitle),
    PictureRow(kFanChartBack, kRoot),
    {.node = kFanChart, .parent = kRoot, .type = Type::kCurveChart},
    {.node = kFanButton, .parent = kRoot, .type = Type::kTextButton,
     .text = StringId::kEasyFanControl, .hint = StringId::kFanControlHint,
     .on_activate = OnFanControlButton},

    {.node = kRightColumn, .parent = kRoot, .type = Type::kPage},
    {.node = kTuningPanel, .parent = kRightColumn, .type = Type::kPage},
    TextRow(kTuningTitle, kTuningPanel, StringId::kTuningTitle),
    TextRow(kTuningInstruction, kTuningPanel, StringId::kTuningInstruction),
    {.node = kTuningIcon, .parent = kTuningPanel, .type = Type::kAnimatedImage,
     .on_activate = OnTuningProfileNext},
    {.node = kTuningDial, .parent = kTuningPanel, .type = Type::kAnimatedImage,
     .on_activate = OnTuningProfileNext},
    TextRow(kQuietLabel, kTuningPanel, StringId::kTuningQuiet),
    TextRow(kPerformanceLabel, kTuningPanel, StringId::kTuningPerformance),
    TextRow(kEnergyLabel, kTuningPanel, StringId::kTuningEnergySaving),
    ButtonRow(kPreviousButton, kTuningPanel, 0, OnTuningPrevButton),
    ButtonRow(kProfileButton, kTuningPanel, 0, OnTuningProfileNext),
    ButtonRow(kNextButton, kTuningPanel, 0, OnTuningNextButton),
    {.node = kBootPanel, .parent = kRightColumn, .type = Type::kPage},
    TextRow(kBootTitle, kBootPanel, StringId::kEasyBootPriority),
    TextRow(kBootInstruction, kBootPanel, StringId::kEasyBootInstruction),
    ButtonRow(kSwitchAll, kBootPanel, StringId::kEasySwitchAll, OnSwitchAllBootList),
    {.node = kBootList, .parent = kBootPanel, .type = Type::kScrollStack},
    PictureRow(kBootMenuRule, kRightColumn),
    ButtonRow(kBootMenuButton, kRightColumn, StringId::kEasyBootMenu, ShowBootMenuPopup),

    {.node = kBottomBar, .parent = kRoot, .type = Type::kPackPanel},
    ButtonRow(kDefaultButton, kBottomBar, StringId::kEasyDefault, OnEasyDefaultButton),
    PictureRow(kBottomDivider, kBottomBar),
    ButtonRow(kSaveButton, kBottomBar, StringId::kEasySaveAndExit, OnEasySaveExitButton),
    PictureRow(kBottomDivider, kBottomBar),
    ButtonRow(kAdvancedButton, kBottomBar, StringId::kEasyAdvancedMode, LeaveEasyMode),
    PictureRow(kBottomDivider, kBottomBar),
    {.node = kFaqButton, .parent = kBottomBar, .type = Type::kTextButton},
};

constexpr AttributeListEntry kHeadingStyle[] = {{Id::kHeight, 22}, {Id::kFontSize, 16}, {Id::kTextColor, kCyan}};
constexpr AttributeListEntry kLineStyle[] = {{Id::kHeight, 17}, {Id::kFontSize, 12}, {Id::kTextColor, kWhite}};
constexpr AttributeListEntry kReadingStyle[] = {{Id::kHeight, 32}, {Id::kFontSize, 24}, {Id::kTextColor, kWhite}};
constexpr auto kHintStyle = Extend(kTextStyle, {{Id::kFontSize, 12}, {Id::kTextColor, kLabelGrey}});

template <uint16_t kFirst>
constexpr auto kBootRowStyle = Extend(kThreePictures<kFirst>, {
    {Id::kWidth, 271}, {Id::kHeight, 54}, {Id::kFontSize, 12}, {Id::kLabelX, 46},
    {Id::kLabelRightInset, 22}, {Id::kTextAlignB, Alignment::kCenter},
    {Id::kTextColor, kWhite}, {Id::kTextColorFocused, kWhite}, {Id::kTextColorHover, kWhite},
    {Id::kTextColorHoverFocused, kWhite},
});

constexpr NodeId BootRow(BootDeviceClass device) {
  return kFirstBootRow + static_cast<NodeId>(device);
}

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle, .more = {{Id::kNavMode, NavMode::kWrap}}},
    {.node = kBackground, .style = kFullScreenStyle, .picture = kBackgroundPicture},
    {.node = kOverlay, .style = kFullScreenStyle, .picture = kOverlayPicture},
    {.node = kLogo, .at = {19, 15}, .size = {67, 14}, .picture = kLogoPicture},
    {.node = kTitle, .at = {105, 14}, .size = {360, 19}, .picture = kTitlePicture},
    {.node = kLowerLight, .at = {0, 688}, .size = {370, 80}},
    {.node = kUpperLight, .at = {654, 0}, .size = {370, 80}},

    {.node = kTopStrip, .at = {0, 0}, .size = {1024, 80}},
    {.node = kClock, .style = kClockStyle, .at = {18, 43}},
    {.node = kClockDivider, .at = {198, 45}, .size = {3, 24}, .picture = kDividerPicture},
    {.node = kButtonBarBack, .at = {202, 41}, .size = {828, 30}, .picture = kButtonBarPicture},
    {.node = kLanguageButton, .style = kTopButtonStyle<kLanguageIcon, kLanguageIconHover>,
     .at = {208, 46}},

    {.node = kInformationColumn, .at = {18, 88}, .size = {236, 112}},
    {.node = kInformationTitle, .style = kHeadingStyle, .width = 236},
    {.node = kModelLine, .style = kLineStyle, .width = 236},
    {.node = kCpuNameLine, .style = kLineStyle, .width = 236,
     .more = {{Id::kAutoSizeHeight, true}}},
    {.node = kCpuSpeedLine, .style = kLineStyle, .width = 236},
    {.node = kMemoryLine, .style = kLineStyle, .width = 236},
    {.node = kTemperatureTitle, .style = kHeadingStyle, .at = {258, 88}, .width = 240},
    {.node = kTemperatureBack, .at = {258, 114}, .size = {200, 80},
     .picture = kTemperatureGridPicture},
    {.node = kTemperatureChart, .at = {258, 114}, .size = {200, 80},
     .more = {{Id::kChartRecord, &kTemperatureHistory}, {Id::kCurveColor, kCyan},
              {Id::kTickPeriod, 2}}},
    {.node = kTemperatureValue, .at = {358, 166}, .size = {94, 22}, .font_size = 16,
     .colour = kWhite, .more = {{Id::kTextAlignB, Alignment::kEnd}}},
    {.node = kVoltageTitle, .style = kHeadingStyle, .at = {490, 88}, .width = 230},
    {.node = kVoltageValue, .style = kReadingStyle, .at = {490, 110}, .width = 218},
    {.node = kBoardTemperatureTitle, .style = kHeadingStyle, .at = {490, 144}, .width = 230},
    {.node = kBoardTemperatureValue, .style = kReadingStyle, .at = {490, 166}, .width = 218},

    {.node = kDramColumn, .at = {18, 216}, .size = {340, 140}, .more = {{Id::kLayoutSpacingY, 7}}},
    {.node = kDramTitle, .style = kHeadingStyle, .width = 340},
    {.node = kDimmLine, .style = kLineStyle, .width = 340},
    {.node = kDriveList, .at = {378, 216}, .size = {340, 210}, .more = {{Id::kLayoutSpacingY, 7}}},
    {.node = kSataTitle, .style = kHeadingStyle, .width = 340},
    {.node = kDriveLine, .style = kLineStyle, .width = 340},
    {.node = kKrvtTitle, .style = kHeadingStyle, .at = {18, 364}, .width = 340},
    {.node = kKrvtCombo, .style = control_styles::kComboStyle, .at = {18, 390}, .size = {124, 28}, .font_size = 12},
    {.node = kKrvtDescription, .style = kLineStyle, .at = {152, 396}, .width = 208},

    {.node = kFanTitle, .style = kHeadingStyle, .at = {18, 446}, .width = 340},
    {.node = kFanRows, .at = {18, 478}, .size = {352, 195}},
    {.node = kFanRow, .size = {175, 44}},
    {.node = kFanSpinner, .at = {0, 3}, .size = {31, 31}},
    {.node = kFanLabel, .style = kLineStyle, .at = {40, 1}, .width = 135, .colour = kLabelGrey},
    {.node = kFanValue, .style = kLineStyle, .at = {40, 19}, .width = 135},
    {.node = kFanChartTitle, .style = kHeadingStyle, .at = {378, 446}, .width = 340},
    {.node = kFanChartBack, .at = {371, 474}, .size = {270, 169}, .picture = kFanGridPicture},
    {.node = kFanChart, .at = {397, 480}, .size = {236, 143},
     .more = {{Id::kChartRecord, &kFanCurveChart}, {Id::kCurveColor, kCyan}}},
    {.node = kFanButton, .style = kDialogButtonStyle, .at = {397, 653}, .size = {236, 33},
     .more = {{Id::kNotify, true}}},

    {.node = kRightColumn, .at = {727, 78}, .size = {297, 618}},
    {.node = kTuningPanel, .at = {0, 0}, .size = {297, 228}},
    {.node = kTuningTitle, .style = kHeadingStyle, .at = {13, 10}, .width = 271},
    {.node = kTuningInstruction, .style = kHintStyle, .at = {13, 34}, .width = 271},
    {.node = kTuningIcon, .at = {16, 112}, .size = {50, 50}},
    {.node = kTuningDial, .at = {82, 98}, .size = {90, 80}},
    {.node = kQuietLabel, .style = kLineStyle, .at = {178, 103}, .width = 112},
    {.node = kPerformanceLabel, .style = kLineStyle, .at = {178, 129}, .width = 112},
    {.node = kEnergyLabel, .style = kLineStyle, .at = {178, 155}, .width = 112},
    {.node = kPreviousButton, .style = kThreePictures<kPreviousPictures>, .at = {35, 190},
     .size = {25, 25}},
    {.node = kProfileButton, .style = kBarButtonStyle, .at = {64, 188}, .size = {170, 28},
     .font_size = 16, .more = {{Id::kBackgroundColorFocused, kFocusTint},
                               {Id::kBackgroundColorHoverFocused, kFocusTint}}},
    {.node = kNextButton, .style = kThreePictures<kNextPictures>, .at = {238, 190},
     .size = {25, 25}},

    {.node = kBootPanel, .at = {0, kCollapsedBootPanel.y},
     .size = {297, kCollapsedBootPanel.height}},
    {.node = kBootTitle, .style = kHeadingStyle, .at = {13, 10}, .width = 176},
    {.node = kBootInstruction, .style = kHintStyle, .at = {13, 42}, .width = 271},
    {.node = kSwitchAll, .style = kDialogButtonStyle, .at = {190, 8}, .size = {94, 30},
     .font_size = 12},
    {.node = kBootList, .at = {13, kBootListY}, .size = {271, kCollapsedBootPanel.list_height},
     .more = {{Id::kStackDirection, StackDirection::kVertical}, {Id::kItemSpacing, 10}}},
    {.node = BootRow(BootDeviceClass::kFloppy), .style = kBootRowStyle<kFloppyRowPictures>},
    {.node = BootRow(BootDeviceClass::kOther), .style = kBootRowStyle<kDriveRowPictures>},
    {.node = BootRow(BootDeviceClass::kDisc), .style = kBootRowStyle<kDiscRowPictures>},
    {.node = BootRow(BootDeviceClass::kUsb), .style = kBootRowStyle<kUsbRowPictures>},
    {.node = kBootMenuRule, .at = {13, 552}, .size = {271, 1}, .background = kDialogBand},
    // The whole row under the rule takes a click, not only the text.
    {.node = kBootMenuButton, .style = kTopButtonStyle<kBootMenuIcon, kBootMenuIconHover>,
     .at = {13, 560}, .size = {271, 48}, .font_size = 16,
     .more = {{Id::kIconSize, 22}, {Id::kTextPanelAutoSize, false},
              {Id::kTextAlignA, Alignment::kStart}}},

    {.node = kBottomBar, .style = kBottomBarStyle},
    {.node = kDefaultButton, .style = kBottomButtonStyle},
    {.node = kSaveButton, .style = kBottomButtonStyle, .width = 200},
    {.node = kAdvancedButton, .style = kModeButtonStyle},
    {.node = kFaqButton, .style = kBottomButtonStyle},
    {.node = kBottomDivider, .size = {3, 24}, .picture = kDividerPicture},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "easy mode", .rows = kRows, .attributes = kLooks};

}  // namespace easy_mode
