#include "resources/pages/fan_page.h"

#include "front_end/fans/fan_page.h"
#include "resources/pages/control_styles.h"
#include "resources/pages/main_page.h"
#include "resources/pages/rows.h"
#include "resources/strings/common.h"
#include "resources/strings/fans.h"
#include "toolkit/controls/slide_switch.h"

namespace fan_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;

constexpr uint16_t kFanOffOnPicture = 273;
constexpr uint16_t kFanOffOnPictureLit = 274;
constexpr uint16_t kFanOffPicture = 275;
constexpr uint16_t kFanOffPictureLit = 276;
constexpr uint16_t kPointPictures = 1027;
constexpr uint16_t kActiveChartPicture = 1031;
constexpr uint16_t kDimmedChartPicture = 1032;
constexpr uint16_t kSliderPicture = 1033;
constexpr uint16_t kProfilePictures = 1034;
constexpr uint16_t kOptimizeIcon = 1037;
constexpr uint16_t kOptimizeIconHover = 1038;

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage, .on_escape = OnFanPageExit},
    PictureRow(kDimming, kRoot),
    PictureRow(kPanel, kRoot),
    PictureRow(kActiveChart, kRoot),
    PictureRow(kDimmedChart, kRoot),
    TextRow(kTitle, kRoot, StringId::kFanPageTitle),
    TextRow(kInstruction, kRoot, StringId::kFanPageInstruction),

    {.node = kLeftColumn, .parent = kRoot, .type = Type::kPage},
    ButtonRow(kOptimizeAll, kLeftColumn, StringId::kFanOptimizeAll, OnOptimizeAll),
    {.node = kRule, .parent = kLeftColumn, .type = Type::kShape},
    {.node = kFanList, .parent = kLeftColumn, .type = Type::kVerticalList},
    PictureRow(kDivider, kRoot),

    {.node = kSwitchArea, .parent = kRoot, .type = Type::kPage},
    {.node = kModeSwitch, .parent = kSwitchArea, .type = Type::kSlideSwitch},
    {.node = kCurveArea, .parent = kRoot, .type = Type::kPage},

    {.node = kProfileBar, .parent = kRoot, .type = Type::kPage},
    PictureRow(kSlider, kProfileBar),
    ButtonRow(kStandard, kProfileBar),
    ButtonRow(kSilent, kProfileBar),
    ButtonRow(kTurbo, kProfileBar),
    ButtonRow(kFullSpeed, kProfileBar),
    ButtonRow(kManual, kProfileBar),
    {.node = kFanOff, .parent = kProfileBar, .type = Type::kLayeredImageButton},
    TextRow(kFanOffLabel, kProfileBar, StringId::kFanOff),

    {.node = kButtonBar, .parent = kRoot, .type = Type::kPage},
    ButtonRow(kUndo, kButtonBar, StringId::kFanUndo, OnUndoButton),
    ButtonRow(kApply, kButtonBar, StringId::kFanApply, OnApplyButton),
    ButtonRow(kExit, kButtonBar, StringId::kExitEsc, OnFanPageExit),
};

constexpr auto kProfileStyle = Extend(kThreePictures<kProfilePictures>, {
    {Id::kY, 11}, {Id::kWidth, 80}, {Id::kHeight, 47}, {Id::kFontSize, 13},
    {Id::kTextAlignA, Alignment::kCenter}, {Id::kTextAlignB, Alignment::kEnd},
    {Id::kTextColor, kWhite}, {Id::kTextColorHover, kCyan}, {Id::kTextColorFocused, kCyan},
    {Id::kTextColorHoverFocused, kCyan}, {Id::kTextColorDisabled, kDisabledGrey},
});

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle, .more = {{Id::kNavMode, NavMode::kWrap}}},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kPanel, .at = {0, 94}, .size = {1024, 610}, .background = kDialogBand},
    {.node = kActiveChart, .at = {304, 233}, .size = {546, 289}, .picture = kActiveChartPicture},
    {.node = kDimmedChart, .at = {304, 233}, .size = {546, 289}, .picture = kDimmedChartPicture},
    {.node = kTitle, .style = kTextStyle, .at = {130, 100}, .width = 761, .font_size = 18},
    {.node = kInstruction, .style = kTextStyle, .at = {130, 128}, .width = 761, .font_size = 16,
     .colour = kLightGrey},

    {.node = kLeftColumn, .at = {103, 239}, .size = {158, 332}},
    {.node = kOptimizeAll, .style = main_page::kTopButtonStyle<kOptimizeIcon, kOptimizeIconHover>,
     .at = {0, 4}, .size = {158, 24}, .font_size = 16},
    {.node = kRule, .at = {0, 35}, .size = {158, 10}, .colour = kRuleGrey},
    {.node = kFanList, .at = {0, 50}, .size = {158, 280}, .more = {{Id::kTrailMarking, true}}},
    {.node = kFanEntry, .style = kBarButtonStyle, .size = {158, 29}, .font_size = 18,
     .more = {{Id::kTextColorMarked, kCyan}}},
    {.node = kDivider, .at = {269, 230}, .size = {4, 390}, .picture = main_page::kDividerPicture},

    {.node = kSwitchArea, .at = {331, 205}, .size = {496, 37}},
    {.node = kModeSwitch, .style = control_styles::kSwitchStyle, .at = {303, 8},
     .more = {{Id::kSwitchLabels, CSlideSwitch::Labels::kPwmDc}}},
    {.node = kCurveArea, .at = {325, 244}, .size = {515, 266}},
    {.node = kCurve, .at = {0, 0}, .size = {515, 266},
     .more = {{Id::kPlotOffsetX, 10}, {Id::kPlotOffsetY, 10}}},
    {.node = kPoint, .style = kThreePictures<kPointPictures>, .size = {21, 21}},

    {.node = kProfileBar, .at = {289, 549}, .size = {700, 85}},
    {.node = kSlider, .at = {39, 17}, .size = {341, 15}, .picture = kSliderPicture},
    {.node = kStandard, .style = kProfileStyle, .at = {.x = 0}},
    {.node = kSilent, .style = kProfileStyle, .at = {.x = 83}},
    {.node = kTurbo, .style = kProfileStyle, .at = {.x = 168}},
    {.node = kFullSpeed, .style = kProfileStyle, .at = {.x = 253}},
    {.node = kManual, .style = kProfileStyle, .at = {.x = 338}},
    {.node = kFanOff, .at = {476, 36}, .size = {18, 18}, .picture = kFanOffPicture,
     .more = {{Id::kPictureIdFocused, kFanOffPictureLit}, {Id::kPictureIdHover, kFanOffOnPicture},
              {Id::kPictureIdHoverFocused, kFanOffOnPictureLit}}},
    {.node = kFanOffLabel, .style = kTextStyle, .at = {504, 35}, .width = 190,
     .more = {{Id::kTextColorDisabled, kDisabledGrey}}},

    {.node = kButtonBar, .at = {289, 630}, .size = {711, 64}},
    {.node = kUndo, .style = kDialogButtonStyle, .at = {14, 19}},
    {.node = kApply, .style = kDialogButtonStyle, .at = {338, 19}},
    {.node = kExit, .style = kDialogButtonStyle, .at = {476, 19}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "fan control", .rows = kRows, .attributes = kLooks};

}  // namespace fan_page
