#include "resources/pages/root_page.h"

#include "resources/pages/styles.h"

namespace root_page {
namespace {

constexpr NodeId kRoot = 4352;

constexpr PageDefinitionRow kRows[] = {{.node = kRoot, .type = WidgetType::kPage}};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle, .background = kBlack},
};

}  // namespace

const PageTable kPage = {.name = "root", .rows = kRows, .attributes = kLooks};

}  // namespace root_page
