#include "resources/pages/list_dialog.h"

#include "resources/pages/styles.h"

namespace list_dialog {
namespace {

using Type = WidgetType;

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kPanel, .parent = kRoot, .type = Type::kPackPanel},
    {.node = kTitle, .parent = kPanel, .type = Type::kStaticText},
    {.node = kSubtitle, .parent = kPanel, .type = Type::kStaticText},
    {.node = kRule, .parent = kPanel, .type = Type::kShape},
    {.node = kList, .parent = kPanel, .type = Type::kListBox},
    {.node = kOk, .parent = kRoot, .type = Type::kTextButton},
    {.node = kCancel, .parent = kRoot, .type = Type::kTextButton},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 410}, .background = kDialogBand},
    {.node = kPanel, .at = {256, 239}, .size = {512, 360}},
    {.node = kTitle, .style = kTextStyle, .width = 512, .font_size = 18},
    {.node = kSubtitle, .style = kTextStyle, .width = 512},
    {.node = kRule, .size = {512, 10}, .colour = kRuleGrey},
    {.node = kList, .style = kListStyle, .size = {512, 240}},
    {.node = kOk, .style = kDialogButtonStyle, .at = {498, 594}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {638, 594}},
};

constexpr PageAttributeRow kTallerList[] = {
    {.node = kPanel, .at = {256, 239}, .size = {512, 340}},
    {.node = kList, .style = kListStyle, .size = {512, 300}},
};

}  // namespace

const PageTable kPage = {.rows = kRows, .attributes = kLooks};
const PageAttributeTable kLooksWithoutSubtitle = kTallerList;

}  // namespace list_dialog
