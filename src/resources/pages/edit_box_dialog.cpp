#include "resources/pages/edit_box_dialog.h"

#include "front_end/dialogs/edit_box_dialog.h"
#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"
#include "resources/strings/common.h"
#include "resources/strings/dialogs.h"

namespace edit_box_dialog {
namespace {

using Type = WidgetType;

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = CloseDialog},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kEditBoxTitle},
    {.node = kMessage, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kEditBoxMessage},
    {.node = kField, .parent = kRoot, .type = Type::kEditBox},
    {.node = kOk, .parent = kRoot, .type = Type::kTextButton, .text = StringId::kOk,
     .on_activate = OnEditBoxOk},
    {.node = kCancel, .parent = kRoot, .type = Type::kTextButton, .text = StringId::kCancel,
     .on_activate = CloseDialog},
};
// clang-format on

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 400}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {222, 239}, .width = 512, .font_size = 18},
    {.node = kMessage, .style = kTextStyle, .at = {222, 275}, .width = 512},
    {.node = kField, .style = kDialogFieldStyle, .at = {222, 475}, .width = 522, .font_size = 16},
    {.node = kOk, .style = kDialogButtonStyle, .at = {470, 526}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {610, 526}},
};

}  // namespace

const PageTable kPage = {.name = "edit box", .rows = kRows, .attributes = kLooks};

}  // namespace edit_box_dialog
