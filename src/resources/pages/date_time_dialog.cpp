#include "resources/pages/date_time_dialog.h"

#include "front_end/dialogs/date_time_dialog.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/styles.h"
#include "resources/strings/dialogs.h"

namespace date_time_dialog {
namespace {

using Id = AttributeId;
using Type = WidgetType;

constexpr PageDefinitionRow Text(NodeId node, NodeId parent, uint16_t text) {
  return {.node = node, .parent = parent, .type = Type::kStaticText, .text = text};
}

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    Text(kTitle, kRoot, StringId::kDateTimeTitle),
    Text(kHelp, kRoot, StringId::kDateTimeHelp),

    {.node = kDateRow, .parent = kRoot, .type = Type::kPage},
    Text(kFirstLabel, kDateRow, StringId::kMonthLabel),
    Text(kSecondLabel, kDateRow, StringId::kDayLabel),
    Text(kThirdLabel, kDateRow, StringId::kYearLabel),
    {.node = kMonth, .parent = kDateRow, .type = Type::kEditBox},
    Text(kFirstSeparator, kDateRow, StringId::kDateSeparator),
    {.node = kDay, .parent = kDateRow, .type = Type::kEditBox},
    Text(kSecondSeparator, kDateRow, StringId::kDateSeparator),
    {.node = kYear, .parent = kDateRow, .type = Type::kEditBox},

    {.node = kTimeRow, .parent = kRoot, .type = Type::kPage},
    Text(kFirstLabel, kTimeRow, StringId::kHourLabel),
    Text(kSecondLabel, kTimeRow, StringId::kMinuteLabel),
    Text(kThirdLabel, kTimeRow, StringId::kSecondLabel),
    {.node = kHour, .parent = kTimeRow, .type = Type::kEditBox},
    Text(kFirstSeparator, kTimeRow, StringId::kTimeSeparator),
    {.node = kMinute, .parent = kTimeRow, .type = Type::kEditBox},
    Text(kSecondSeparator, kTimeRow, StringId::kTimeSeparator),
    {.node = kSecond, .parent = kTimeRow, .type = Type::kEditBox},

    {.node = kButtonRow, .parent = kRoot, .type = Type::kPage},
    {.node = kSave, .parent = kButtonRow, .type = Type::kTextButton,
     .text = StringId::kDateTimeSave, .on_activate = SaveDateTime},
    {.node = kCancel, .parent = kButtonRow, .type = Type::kTextButton,
     .text = StringId::kDateTimeCancel, .on_activate = ReturnToCurrentPage},
};

constexpr auto kFieldStyle = Extend(kDialogFieldStyle, {
    {Id::kWidth, 70}, {Id::kHeight, 46}, {Id::kVMargin, 10}, {Id::kFontSize, 18},
    {Id::kCommitAtOnce, true},
});
constexpr auto kSeparatorStyle = Extend(kFieldLabelStyle, {
    {Id::kWidth, 22}, {Id::kHeight, 46}, {Id::kFontSize, 24}, {Id::kTextAlignB, Alignment::kCenter},
});

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 216}, .size = {1024, 351}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {254, 224}, .width = 512, .font_size = 18},
    {.node = kHelp, .style = kTextStyle, .at = {254, 251}, .width = 512},

    {.node = kDateRow, .at = {0, 306}, .size = {1024, 80},
     .more = {{Id::kNavMode, NavMode::kRowPassDown}}},
    {.node = kTimeRow, .at = {0, 386}, .size = {1024, 80},
     .more = {{Id::kNavMode, NavMode::kRowPassVertical}}},
    {.node = kFirstLabel, .style = kTextStyle, .at = {370, 17}, .width = 70, .font_size = 10},
    {.node = kSecondLabel, .style = kTextStyle, .at = {462, 17}, .width = 70, .font_size = 10},
    {.node = kThirdLabel, .style = kTextStyle, .at = {554, 17}, .width = 70, .font_size = 10},
    {.node = kFirstSeparator, .style = kSeparatorStyle, .at = {440, 34}},
    {.node = kSecondSeparator, .style = kSeparatorStyle, .at = {532, 34}},
    {.node = kMonth, .style = kFieldStyle, .at = {370, 34}},
    {.node = kDay, .style = kFieldStyle, .at = {462, 34}},
    {.node = kYear, .style = kFieldStyle, .at = {554, 34}},
    {.node = kHour, .style = kFieldStyle, .at = {370, 34}},
    {.node = kMinute, .style = kFieldStyle, .at = {462, 34}},
    {.node = kSecond, .style = kFieldStyle, .at = {554, 34}},

    {.node = kButtonRow, .at = {0, 512}, .size = {1024, 80},
     .more = {{Id::kNavMode, NavMode::kRowPassUp}}},
    {.node = kSave, .style = kDialogButtonStyle, .at = {493, 10}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {633, 10}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "date and time", .rows = kRows, .attributes = kLooks};

}  // namespace date_time_dialog
