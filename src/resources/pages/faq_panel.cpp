#include "resources/pages/faq_panel.h"

#include "resources/pages/styles.h"
#include "resources/strings/advanced_mode.h"

namespace faq_panel {
namespace {

using Type = WidgetType;

constexpr uint16_t kCodePicture = 2573;
constexpr Argb kMist = 0x80FFFFFF;

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel},
    {.node = kBack, .parent = kRoot, .type = Type::kStateImage},
    {.node = kCode, .parent = kRoot, .type = Type::kStateImage},
    {.node = kText, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kFaqText},
};

// clang-format off
constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .at = {700, 609}, .size = {300, 100}},
    {.node = kBack, .size = {300, 100}, .background = kMist},
    {.node = kCode, .at = {10, 10}, .size = {81, 81}, .picture = kCodePicture},
    {.node = kText, .style = kTextStyle, .at = {101, 10}, .width = 190, .font_size = 12,
     .colour = kBlack},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "FAQ", .rows = kRows, .attributes = kLooks};

}  // namespace faq_panel
