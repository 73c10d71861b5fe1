#include "resources/pages/language_popup.h"

#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"

namespace language_popup {
namespace {

constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = WidgetType::kPage, .on_escape = CloseDialog},
    {.node = kList, .parent = kRoot, .type = WidgetType::kListBox},
};

// clang-format off
constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .size = {250, 300}},
    {.node = kList, .style = kListStyle, .size = {250, 300},
     .more = {{AttributeId::kReportRelease, true}}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "languages", .rows = kRows, .attributes = kLooks};

}  // namespace language_popup
