#include "resources/pages/flash_page.h"

#include "front_end/flash/flash_updater.h"
#include "front_end/internet_update/internet_update.h"
#include "resources/strings/flash_updater.h"

namespace flash_page {
namespace {

using namespace file_page;
using Id = AttributeId;
using Type = WidgetType;

constexpr uint16_t kPanelsPicture = 2581;
constexpr uint16_t kTitleBarPicture = 2582;
constexpr uint16_t kImagePanelPicture = 2583;
constexpr uint16_t kStoragePicture = 2584;

constexpr FrameTexts kTexts = {.title = StringId::kFlashUtility,
                               .running_heading = StringId::kFlashHeading,
                               .drive_heading = StringId::kFlashDrive,
                               .folder_heading = StringId::kFlashFolder,
                               .help_heading = StringId::kFlashHelp,
                               .help = StringId::kFlashKeys,
                               .exit = StringId::kFlashExit};

// clang-format off
constexpr PageDefinitionRow kOwnRows[] = {
    Part(Type::kPage, kInternetGroup),
    {.node = kInternet, .parent = kInternetGroup, .type = Type::kTextButton,
     .text = StringId::kInternetOffline, .on_activate = StartInternetUpdate},
    Part(Type::kShape, kRule),
    Part(Type::kPage, kStorageGroup),
    Part(Type::kStateImage, kStorageIcon, kStorageGroup),
    Label(kStorageLabel, StringId::kStorageDevices, kStorageGroup),

    Part(Type::kPage, kImagePanel),
    Part(Type::kStateImage, kImageBack, kImagePanel),
    Label(kImageHeading, StringId::kFlashFile, kImagePanel),
    Label(kImageModel, StringId::kFlashModel, kImagePanel),
    Label(kImageVersion, StringId::kFlashVersion, kImagePanel),
    Label(kImageDate, StringId::kFlashDate, kImagePanel),

    Label(kProcessing, StringId::kFlashProcessing),
    Part(Type::kLevelBar, kProgressBar),
};

constexpr PageAttributeRow kOwnLooks[] = {
    {.node = kPanels, .style = kFullScreenStyle, .picture = kPanelsPicture},
    {.node = kTitleBar, .at = {105, 14}, .size = {360, 19}, .picture = kTitleBarPicture},
    {.node = kTitle, .style = kTextStyle, .at = {47, 70}, .width = 935, .font_size = 18},

    {.node = kInternetGroup, .style = kGroupStyle, .at = {56, 232}, .size = {240, 24}},
    {.node = kInternet, .style = main_page::kTopButtonStyle<main_page::kLanguageIcon, main_page::kLanguageIconHover>,
     .at = {0, 2}, .font_size = 14},
    {.node = kRule, .at = {56, 261}, .size = {240, 4}, .colour = kDisabledGrey},
    {.node = kStorageGroup, .at = {56, 268}, .size = {240, 20}},
    {.node = kStorageIcon, .at = {2, 1}, .size = {18, 18}, .picture = kStoragePicture},
    {.node = kStorageLabel, .style = kTextStyle, .at = {23, 0}, .width = 212},
    {.node = kDriveGroup, .style = kGroupStyle, .at = {90, 290}, .size = {180, 184},
     .more = {{Id::kClipChildren, true}}},
    {.node = kFileGroup, .style = kGroupStyle, .at = {320, 234}, .size = {660, 240}},

    {.node = kImagePanel, .at = {42, 487}, .size = {940, 83}},
    {.node = kImageBack, .at = {0, 0}, .size = {940, 83}, .picture = kImagePanelPicture},
    {.node = kImageHeading, .style = kHeadingStyle, .at = {14, 8}},
    {.node = kImageModel, .style = kTextStyle, .at = {63, 38}, .width = 290},
    {.node = kImageVersion, .style = kTextStyle, .at = {358, 38}, .width = 290},
    {.node = kImageDate, .style = kTextStyle, .at = {728, 38}, .width = 200},

    {.node = kProcessing, .style = kTextStyle, .at = {100, 620}, .width = 770},
    {.node = kProgressBar, .at = {100, 640}, .size = {770, 20}},
    {.node = kExitGroup, .style = kGroupStyle, .at = {885, 714}, .size = {120, 35}},
};
// clang-format on

constexpr auto kRows = JoinRows<PageDefinitionRow>(UpperRows(kTexts, OnFlashPageKey), kOwnRows,
                                                   LowerRows(kTexts, OnFlashExitButton));
constexpr auto kLooks = JoinRows<PageAttributeRow>(kFrameLooks, kOwnLooks);

}  // namespace

const PageTable kPage = {.name = "flash updater", .rows = kRows, .attributes = kLooks};

}  // namespace flash_page
