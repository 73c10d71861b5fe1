#include "resources/pages/form_page.h"

#include "resources/pages/control_styles.h"

namespace form_page {
namespace {

using Type = WidgetType;
using namespace control_styles;
using Id = AttributeId;

constexpr uint16_t kBackgroundPicture = 2;
constexpr uint16_t kBackPicture = 9;
constexpr uint16_t kBackPictureHover = 10;
constexpr uint16_t kChannelPicture = 268;  // One for each of four channels.
constexpr uint16_t kVoltagePicture = 272;
constexpr uint16_t kArrowPicture = 277;

constexpr EFI_GUID kIncrementFile = "13D13C62-6A66-408D-96B5-7CA01AFA2445"_guid;
constexpr EFI_GUID kDecrementFile = "08EFA1AB-403A-495F-A87E-CA2CC1CF69DD"_guid;
constexpr EFI_GUID kPickerButtonFile = "1D1C6ADC-8014-4950-888B-B7EA84D911AF"_guid;
constexpr EFI_GUID kPickerButtonFileHover = "4D8A3993-C0C8-4C09-ADBF-F4CE2F033670"_guid;
constexpr EFI_GUID kPickerButtonFileFocused = "6649DEEC-8EC4-4D92-8459-A76C19CE2D00"_guid;

constexpr Argb kFocusedRow = 0x55FFFFFF;
constexpr Argb kHoveredRow = 0x20FFFFFF;

// clang-format off
constexpr AttributeListEntry kPlainRowStyle[] = {
    {Id::kWidth, 816}, {Id::kAutoSizeHeight, true},
    {Id::kLayoutMarginX, 50}, {Id::kLayoutMarginY, 5}, {Id::kLayoutSpacingY, 10},
};
constexpr auto kRowStyle = Extend(kPlainRowStyle, {
    {Id::kBackgroundColorFocused, kFocusedRow}, {Id::kBackgroundColorHover, kHoveredRow},
});

constexpr auto kLineStyle = Extend(kTextStyle, {
    {Id::kTextColorDisabled, kDisabledGrey}, {Id::kMinimumHeight, 25},
    {Id::kTextAlignA, Alignment::kCenter},
});
// Level with the text of the field beside it.
constexpr auto kPromptStyle = Extend(kLineStyle, {{Id::kVMargin, 2}});
constexpr auto kOneOfLineStyle = Extend(kPromptStyle, {{Id::kHeight, 28}, {Id::kMinimumHeight, 28}});
constexpr auto kSmallLineStyle = Extend(kLineStyle, {
    {Id::kFontId, kSmallPrintFont}, {Id::kFontSize, 12}, {Id::kMinimumHeight, 20},
});

constexpr AttributeListEntry kButtonStyle[] = {
    {Id::kFontSize, 14}, {Id::kTextColor, kWhite}, {Id::kTextColorDisabled, kDisabledGrey},
    {Id::kTextAlignA, Alignment::kStart}, {Id::kTextAlignB, Alignment::kCenter},
};

constexpr AttributeListEntry kChannelStyle[] = {
    {Id::kWidth, 50}, {Id::kHeight, 28}, {Id::kFontSize, 10}, {Id::kTextColor, kWhite},
    {Id::kPictureLabelX, 0}, {Id::kPictureLabelY, 10},
};

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage},
    {.node = kBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kList, .parent = kRoot, .type = Type::kVerticalList},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .at = {0, 0}, .size = {837, 466}},
    {.node = kBackground, .at = {0, 0}, .size = {837, 466}, .picture = kBackgroundPicture},
    {.node = kList, .at = {0, 5}, .size = {837, 456}, .more = {{Id::kItemSpacing, 2}}},

    {.node = kBackRow, .style = kRowStyle, .more = {{Id::kLayoutMarginX, 23}}},
    {.node = kBackIcon, .size = {27, 25}, .picture = kBackPicture,
     .more = {{Id::kPictureIdFocused, kBackPictureHover}, {Id::kPictureIdHover, kBackPictureHover},
              {Id::kPictureId, kBackPicture}}},
    {.node = kBackButton, .style = kButtonStyle, .size = {736, 25}},

    {.node = kControlRow, .style = kRowStyle},
    {.node = kDateTimeRow, .style = kPlainRowStyle},
    {.node = kReferenceRow, .style = kRowStyle, .more = {{Id::kLayoutMarginX, 35}}},
    {.node = kTextRow, .width = 816,
     .more = {{Id::kAutoSizeHeight, true}, {Id::kLayoutMarginX, 50}}},

    {.node = kArrow, .size = {15, 25}, .picture = kArrowPicture},
    {.node = kSeparator, .size = {750, 10}, .colour = kLabelGrey},
    {.node = kButtonPrompt, .style = kButtonStyle, .size = {700, 25}},
    {.node = kReportingButtonPrompt, .style = kButtonStyle, .size = {500, 25}},
    {.node = kSubtitle, .style = kLineStyle, .width = 550, .colour = kLabelGrey},
    {.node = kSmallSubtitle, .style = kSmallLineStyle, .width = 766, .colour = kLabelGrey},
    {.node = kTextPrompt, .style = kLineStyle, .width = 500, .colour = kLightGrey},
    {.node = kSmallTextPrompt, .style = kSmallLineStyle, .width = 500, .colour = kLightGrey},

    {.node = kPrompt, .style = kPromptStyle, .width = 500},
    {.node = kPrompt + 1, .style = kPromptStyle, .width = 450},
    {.node = kPrompt + 2, .style = kPromptStyle, .width = 400},
    {.node = kPrompt + 3, .style = kPromptStyle, .width = 350},
    {.node = kPrompt + 4, .style = kPromptStyle, .width = 300},
    {.node = kPrompt + 5, .style = kPromptStyle, .width = 440},
    {.node = kOneOfPrompt, .style = kOneOfLineStyle, .width = 500},
    {.node = kOneOfPrompt + 1, .style = kOneOfLineStyle, .width = 450},
    {.node = kOneOfPrompt + 2, .style = kOneOfLineStyle, .width = 400},
    {.node = kOneOfPrompt + 3, .style = kOneOfLineStyle, .width = 350},
    {.node = kOneOfPrompt + 4, .style = kOneOfLineStyle, .width = 300},
    {.node = kOneOfPrompt + 5, .style = kOneOfLineStyle, .width = 440},

    {.node = kWideReadout, .size = {60, 28}, .font_size = 12, .colour = kWhite,
     .picture = kVoltagePicture},
    {.node = kChannelReadout, .style = kChannelStyle, .picture = kChannelPicture},
    {.node = kChannelReadout + 1, .style = kChannelStyle, .picture = kChannelPicture + 1},
    {.node = kChannelReadout + 2, .style = kChannelStyle, .picture = kChannelPicture + 2},
    {.node = kChannelReadout + 3, .style = kChannelStyle, .picture = kChannelPicture + 3},

    {.node = kTextValue, .style = kLineStyle, .size = {250, 25}, .colour = kLightGrey},
    {.node = kSmallTextValue, .style = kSmallLineStyle, .size = {250, 20}, .colour = kLightGrey},
    {.node = kCheckboxValue, .style = kSwitchStyle, .at = {0, 0}},
    {.node = kOneOfValue, .style = kComboStyle, .at = {0, 0}},
    {.node = kEditValue, .style = kEditStyle, .more = {{Id::kCommitAtOnce, true}}},
    {.node = kDateTimeValue, .style = kValueStyle, .at = {0, 0}, .width = 240,
     .more = {{Id::kAutoSizeHeight, true}, {Id::kTextColorFocused, kCyan}, {Id::kLabelX, 5},
              {Id::kLayoutMarginX, 10}, {Id::kLayoutMarginY, 10},
              {Id::kLayoutSpacingX, 10}, {Id::kLayoutSpacingY, 10},
              {Id::kFieldWidth, 60}, {Id::kFieldHeight, 30},
              {Id::kIncrementFile, kIncrementFile}, {Id::kDecrementFile, kDecrementFile},
              {Id::kSetButtonFile, kPickerButtonFile}, {Id::kCancelButtonFile, kPickerButtonFile},
              {Id::kSetButtonFileHover, kPickerButtonFileHover},
              {Id::kCancelButtonFileHover, kPickerButtonFileHover},
              {Id::kSetButtonFileFocused, kPickerButtonFileFocused},
              {Id::kCancelButtonFileFocused, kPickerButtonFileFocused}}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "form", .rows = kRows, .attributes = kLooks};

}  // namespace form_page
