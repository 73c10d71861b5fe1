#include "resources/pages/profile_page.h"

#include "front_end/profiles/profile_page.h"
#include "resources/pages/file_page.h"
#include "resources/strings/profile_page.h"

namespace profile_page {
namespace {

using namespace file_page;

constexpr uint16_t kPanelsPicture = 2585;
constexpr uint16_t kTitleBarPicture = 2586;

constexpr FrameTexts kTexts = {.title = StringId::kProfilePurpose,
                               .running_heading = StringId::kProfileHeading,
                               .drive_heading = StringId::kProfileDrive,
                               .folder_heading = StringId::kProfileFolder,
                               .help_heading = StringId::kProfileHelp,
                               .help = StringId::kProfileKeys,
                               .exit = StringId::kProfileExit};

constexpr PageAttributeRow kOwnLooks[] = {
    {.node = kPanels, .style = kFullScreenStyle, .picture = kPanelsPicture},
    {.node = kTitleBar, .at = {105, 14}, .size = {360, 19}, .picture = kTitleBarPicture},
    {.node = kTitle, .style = kTextStyle, .at = {19, 48}, .width = 830, .colour = kLightGrey},
    {.node = kDriveGroup, .style = kGroupStyle, .at = {90, 230}, .size = {180, 300}},
    {.node = kFileGroup, .style = kGroupStyle, .at = {320, 230}, .size = {660, 300}},
    {.node = kExitGroup, .style = kGroupStyle, .at = {860, 30}, .size = {120, 35}},
};

constexpr auto kRows = JoinRows<PageDefinitionRow>(UpperRows(kTexts, LeaveOcProfilePage),
                                                   LowerRows(kTexts, OnOcProfileExitButton));
constexpr auto kLooks = JoinRows<PageAttributeRow>(kFrameLooks, kOwnLooks);

}  // namespace

const PageTable kPage = {.name = "profiles", .rows = kRows, .attributes = kLooks};

}  // namespace profile_page
