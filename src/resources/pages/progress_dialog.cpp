#include "resources/pages/progress_dialog.h"

#include "resources/pages/styles.h"

namespace progress_dialog {
namespace {

using Type = WidgetType;

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText},
    {.node = kMessage, .parent = kRoot, .type = Type::kStaticText},
    {.node = kPercentage, .parent = kRoot, .type = Type::kStaticText},
    {.node = kBar, .parent = kRoot, .type = Type::kLevelBar},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 350}, .background = kDialogBand},
    {.node = kTitle, .style = kTextStyle, .at = {225, 254}, .width = 600, .font_size = 18},
    {.node = kMessage, .style = kTextStyle, .at = {225, 304}, .width = 600},
    {.node = kPercentage, .style = kTextStyle, .at = {300, 404}, .width = 400},
    {.node = kBar, .at = {300, 450}, .size = {400, 30}},
};

}  // namespace

const PageTable kPage = {.name = "progress", .rows = kRows, .attributes = kLooks};

}  // namespace progress_dialog
