#include "resources/pages/password_dialog.h"

#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"
#include "resources/strings/common.h"

namespace password_dialog {
namespace {

using Id = AttributeId;
using Type = WidgetType;

// clang-format off
// The boxes and the buttons are siblings, so that Enter and Tab lead from one to the next.
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = CloseDialog},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kEnterPassword},
    {.node = kCurrentLabel, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kEnterCurrentPassword},
    {.node = kCurrent, .parent = kRoot, .type = Type::kEditBox},
    {.node = kNewLabel, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kCreateNewPassword},
    {.node = kNew, .parent = kRoot, .type = Type::kEditBox},
    {.node = kRepeatedLabel, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kConfirmNewPassword},
    {.node = kRepeated, .parent = kRoot, .type = Type::kEditBox},
    {.node = kOk, .parent = kRoot, .type = Type::kTextButton},
    {.node = kCancel, .parent = kRoot, .type = Type::kTextButton, .text = StringId::kCancel,
     .on_activate = CloseDialog},
};
// clang-format on

constexpr auto kLabelStyle =
    Extend(kFieldLabelStyle, {{Id::kX, 246}, {Id::kWidth, 200}, {Id::kFontSize, 15}});
constexpr auto kBoxStyle =
    Extend(kDialogFieldStyle, {{Id::kX, 456}, {Id::kWidth, 280}, {Id::kFontSize, 15}});

constexpr int kLineY[] = {360, 410, 460};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 350}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {200, 244}, .width = 600, .font_size = 25},
    {.node = kCurrentLabel, .style = kLabelStyle, .at = {.y = kLineY[0]}},
    {.node = kCurrent, .style = kBoxStyle, .at = {.y = kLineY[0]}},
    {.node = kNewLabel, .style = kLabelStyle, .at = {.y = kLineY[1]}},
    {.node = kNew, .style = kBoxStyle, .at = {.y = kLineY[1]}},
    {.node = kRepeatedLabel, .style = kLabelStyle, .at = {.y = kLineY[2]}},
    {.node = kRepeated, .style = kBoxStyle, .at = {.y = kLineY[2]}},
    {.node = kOk, .style = kDialogButtonStyle, .at = {500, 526}, .size = {100, 36}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {636, 526}, .size = {100, 36}},
};

constexpr PageAttributeRow kTwoLines[] = {
    {.node = kNewLabel, .style = kLabelStyle, .at = {.y = kLineY[0]}},
    {.node = kNew, .style = kBoxStyle, .at = {.y = kLineY[0]}},
    {.node = kRepeatedLabel, .style = kLabelStyle, .at = {.y = kLineY[1]}},
    {.node = kRepeated, .style = kBoxStyle, .at = {.y = kLineY[1]}},
};

}  // namespace

const PageTable kPage = {.name = "password", .rows = kRows, .attributes = kLooks};
const PageAttributeTable kLooksWithoutCurrent = kTwoLines;

}  // namespace password_dialog
