#include "resources/pages/confirm_page.h"

#include "front_end/dialogs/confirm_page.h"
#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"

namespace confirm_page {
namespace {

using Type = WidgetType;

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = CloseDialog},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText},
    {.node = kMessage, .parent = kRoot, .type = Type::kStaticText},
    {.node = kOk, .parent = kRoot, .type = Type::kTextButton, .on_activate = OnConfirmOk},
    {.node = kCancel, .parent = kRoot, .type = Type::kTextButton, .on_activate = OnConfirmCancel},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 350}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {225, 239}, .width = 600, .font_size = 18},
    {.node = kMessage, .style = kTextStyle, .at = {225, 279}, .width = 600},
    {.node = kOk, .style = kDialogButtonStyle, .at = {kOkX, 534}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {660, 534}},
};

}  // namespace

const PageTable kPage = {
    .name = "confirmation", .rows = kRows, .attributes = kLooks, .hides_keyboard = true};

}  // namespace confirm_page
