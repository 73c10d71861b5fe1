#include "resources/pages/list_popup.h"

#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"
#include "resources/strings/common.h"

namespace list_popup {
namespace {

using Id = AttributeId;
using Type = WidgetType;

// clang-format off
// Only an entry of the list makes a choice, so Ok does the same as Cancel.
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = CloseDialog},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kPanel, .parent = kRoot, .type = Type::kPackPanel},
    {.node = kTitle, .parent = kPanel, .type = Type::kStaticText,
     .text = StringId::kSelectFileSystem},
    {.node = kMessage, .parent = kPanel, .type = Type::kStaticText},
    {.node = kRule, .parent = kPanel, .type = Type::kShape},
    {.node = kListArea, .parent = kPanel, .type = Type::kPage},
    {.node = kList, .parent = kListArea, .type = Type::kListBox},
    {.node = kButtonArea, .parent = kListArea, .type = Type::kPage},
    {.node = kOk, .parent = kButtonArea, .type = Type::kTextButton, .text = StringId::kOk,
     .on_activate = CloseDialog},
    {.node = kCancel, .parent = kButtonArea, .type = Type::kTextButton, .text = StringId::kCancel,
     .on_activate = CloseDialog},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kPanel, .at = {0, 229}, .width = 1024, .background = kDialogBand,
     .more = {{Id::kAutoSizeHeight, true}, {Id::kLayoutMarginX, 256}, {Id::kLayoutMarginY, 5}}},
    {.node = kTitle, .style = kTextStyle, .width = 512, .font_size = 18},
    {.node = kMessage, .style = kTextStyle, .width = 512},
    {.node = kRule, .size = {512, 10}, .colour = kRuleGrey},
    {.node = kListArea, .size = {512, 360}, .more = {{Id::kNavMode, NavMode::kRowWithTab}}},
    {.node = kList, .style = kListStyle, .size = {512, 300}},
    {.node = kButtonArea, .at = {0, 300}, .size = {512, 60},
     .more = {{Id::kNavMode, NavMode::kClosedRow}}},
    {.node = kOk, .style = kDialogButtonStyle, .at = {240, 15}},
    {.node = kCancel, .style = kDialogButtonStyle, .at = {380, 15}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "list", .rows = kRows, .attributes = kLooks};

}  // namespace list_popup
