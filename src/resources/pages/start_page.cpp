#include "resources/pages/start_page.h"

#include "front_end/boot_pages/boot_page.h"
#include "front_end/boot_pages/start_page.h"
#include "resources/pages/picture_button.h"
#include "resources/strings/boot_pages.h"

namespace start_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;

constexpr PageDefinitionRow Panel(NodeId node, NodeHandler action) {
  return {.node = node, .parent = kPanels, .type = Type::kTextButton, .on_activate = action};
}

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage},
    {.node = kBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kPanels, .parent = kRoot, .type = Type::kScrollStack},
    {.node = kNotice, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kStartPageNotice},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kStartPageTitle},
    Panel(kSetupPanel, StartSetupPanel),
    Panel(kLeavePanel, LeaveSetupPanel),
    Panel(kShellPanel, LaunchShellPanel),
    Panel(kBootPagePanel, ShowBootPagePanel),
    Panel(kBbsMenuPanel, ShowBbsMenuPanel),
};

constexpr int kPanelWidth = 195;
constexpr int kPanelGap = 4;
// The strip is narrower than its five panels: the last one shows in part, and the strip
// scrolls to it when it takes the focus.
constexpr int kPanelsX = 90;
constexpr int kPanelsWidth = 844;

template <const ButtonPictureFiles& kFiles>
constexpr auto kPanelStyle =
    Extend(kPictureButtonStyle<kFiles, kPanelWidth, 122>, {{Id::kY, 180}});

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kBackground, .style = kFullScreenStyle,
     .more = {{Id::kPictureFile, kStartBackgroundFile}}},
    {.node = kPanels, .at = {kPanelsX, 105}, .size = {kPanelsWidth, 508},
     .more = {{Id::kStackDirection, StackDirection::kHorizontal}, {Id::kCrossExtra, 100},
              {Id::kItemSpacing, kPanelGap}}},
    {.node = kNotice, .style = kTextStyle, .at = {90, 705}, .width = 844, .colour = kDarkText},
    {.node = kTitle, .style = kTextStyle, .at = {kPanelsX, 50}, .width = 700, .font_size = 50},
    {.node = kSetupPanel, .style = kPanelStyle<kSetupPanelFiles>},
    {.node = kLeavePanel, .style = kPanelStyle<kLeavePanelFiles>},
    {.node = kShellPanel, .style = kPanelStyle<kShellPanelFiles>},
    {.node = kBootPagePanel, .style = kPanelStyle<kBootPagePanelFiles>},
    {.node = kBbsMenuPanel, .style = kPanelStyle<kBbsMenuPanelFiles>},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "start", .rows = kRows, .attributes = kLooks};

}  // namespace start_page
