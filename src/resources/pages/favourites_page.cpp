#include "resources/pages/favourites_page.h"

#include "front_end/favourites/favourites_page.h"
#include "resources/pages/main_page.h"
#include "resources/strings/common.h"
#include "resources/strings/favourites.h"

namespace favourites_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;

constexpr uint16_t kBackgroundPicture = 1288;
constexpr uint16_t kFramesPicture = 515;
constexpr uint16_t kExpandedArrow = 512;
constexpr uint16_t kCollapsedArrow = 513;
constexpr uint16_t kAddIcon = 540;
constexpr uint16_t kAddIconHover = 541;
constexpr uint16_t kRemoveIcon = 542;
constexpr uint16_t kRemoveIconHover = 543;
// Each is followed by its pictures for the pointer and for the focus.
constexpr uint16_t kExpandPicture = 522;
constexpr uint16_t kCollapsePicture = 525;
constexpr uint16_t kPageDownPicture = 528;
constexpr uint16_t kPageUpPicture = 531;

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage, .on_escape = LeaveFavouritesPage},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kFrames, .parent = kRoot, .type = Type::kStateImage},
    {.node = kTreeTitle, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kTreeMapTitle},
    {.node = kListTitle, .parent = kRoot, .type = Type::kStaticText,
     .text = StringId::kFavouritesTitle},

    {.node = kMenuArea, .parent = kRoot, .type = Type::kPage},
    {.node = kMenuList, .parent = kMenuArea, .type = Type::kVerticalList},
    {.node = kTreeArea, .parent = kRoot, .type = Type::kPage},

    {.node = kToolbar, .parent = kRoot, .type = Type::kPage},
    {.node = kPageUp, .parent = kToolbar, .type = Type::kTextButton,
     .on_activate = ScrollTreePageUp},
    {.node = kPageDown, .parent = kToolbar, .type = Type::kTextButton,
     .on_activate = ScrollTreePageDown},
    {.node = kToggle, .parent = kToolbar, .type = Type::kTextButton,
     .on_activate = ToggleExpandAll},
    {.node = kToggleLabel, .parent = kToolbar, .type = Type::kStaticText,
     .text = StringId::kExpandAll},

    {.node = kListArea, .parent = kRoot, .type = Type::kPage},
    {.node = kList, .parent = kListArea, .type = Type::kVerticalList},

    {.node = kButtonBar, .parent = kRoot, .type = Type::kPage},
    {.node = kRecover, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kRecoverDefault, .on_activate = OnRecoverDefaultButton},
    {.node = kDeleteAll, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kDeleteAll, .on_activate = OnDeleteAllButton},
    {.node = kExit, .parent = kButtonBar, .type = Type::kTextButton,
     .text = StringId::kExitEsc, .on_activate = LeaveFavouritesPage},
    {.node = kHelpIcon, .parent = kRoot, .type = Type::kStateImage},
    {.node = kHelp, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kFavouritesHelp},
};

template <uint16_t kPicture>
constexpr AttributeListEntry kToolStyle[] = {
    {Id::kWidth, 24}, {Id::kHeight, 24}, {Id::kPictureId, kPicture},
    {Id::kPictureIdHover, kPicture + 1}, {Id::kPictureIdFocused, kPicture + 2},
    {Id::kPictureIdHoverFocused, kPicture + 2},
};

constexpr Argb kFocusedEntry = 0x55FFFFFF;
constexpr Argb kHoveredEntry = 0x33FFFFFF;

constexpr AttributeListEntry kEntryStyle[] = {
    {Id::kHeight, 23}, {Id::kFontSize, 14}, {Id::kLabelX, 8},
    {Id::kTextAlignB, Alignment::kCenter},
    {Id::kTextColor, kWhite}, {Id::kTextColorHover, kWhite},
    {Id::kTextColorFocused, kCyan}, {Id::kTextColorHoverFocused, kCyan},
    {Id::kBackgroundColorFocused, kFocusedEntry}, {Id::kBackgroundColorHover, kHoveredEntry},
    {Id::kBackgroundColorHoverFocused, kFocusedEntry},
};

constexpr AttributeListEntry kTreeItemStyle[] = {
    {Id::kWidth, 445}, {Id::kAutoSizeHeight, true}, {Id::kFontSize, 14},
    {Id::kExpandedArrowId, kExpandedArrow}, {Id::kCollapsedArrowId, kCollapsedArrow},
    {Id::kNodeIconId, kAddIcon}, {Id::kNodeIconIdHover, kAddIconHover},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle, .more = {{Id::kNavMode, NavMode::kRowWithTab}}},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBackground, .at = {0, 54}, .size = {1024, 649}, .picture = kBackgroundPicture},
    {.node = kFrames, .style = kFullScreenStyle, .picture = kFramesPicture},
    {.node = kTreeTitle, .style = kTextStyle, .at = {14, 82}, .width = 590, .font_size = 18},
    {.node = kListTitle, .style = kTextStyle, .at = {624, 82}, .width = 382, .font_size = 18},

    {.node = kMenuArea, .at = {15, 108}, .size = {127, 550}},
    {.node = kMenuList, .at = {2, 2}, .size = {123, 546}, .more = {{Id::kTrailMarking, true}}},
    {.node = kMenuEntry, .style = kEntryStyle, .width = 123,
     .more = {{Id::kTextColorMarked, kCyan}}},

    {.node = kTreeArea, .at = {143, 108}, .size = {469, 516}},
    {.node = kTreeSection, .at = {5, 2}, .size = {459, 512}},
    {.node = kTreeBranch, .style = kTreeItemStyle, .more = {{Id::kExpandable, true}}},
    {.node = kTreeLeaf, .style = kTreeItemStyle},

    {.node = kToolbar, .at = {143, 626}, .size = {469, 31}},
    {.node = kPageUp, .style = kToolStyle<kPageUpPicture>, .at = {9, 3}},
    {.node = kPageDown, .style = kToolStyle<kPageDownPicture>, .at = {48, 3}},
    {.node = kToggle, .style = kToolStyle<kExpandPicture>, .at = {90, 3}},
    {.node = kToggleLabel, .style = kTextStyle, .at = {118, 7}, .width = 300, .font_size = 12},

    {.node = kListArea, .at = {624, 108}, .size = {382, 357}},
    {.node = kList, .at = {5, 2}, .size = {372, 353}},
    {.node = kListEntry, .style = kEntryStyle, .width = 362,
     .more = {{Id::kBadgeId, kRemoveIcon}, {Id::kBadgeIdHover, kRemoveIconHover}}},

    {.node = kButtonBar, .at = {623, 624}, .size = {384, 35}},
    {.node = kRecover, .style = kDialogButtonStyle, .at = {0, 0}, .width = 126},
    {.node = kDeleteAll, .style = kDialogButtonStyle, .at = {129, 0}, .width = 126},
    {.node = kExit, .style = kDialogButtonStyle, .at = {258, 0}, .width = 126},
    {.node = kHelpIcon, .at = {623, 515}, .size = {26, 26}, .picture = main_page::kHelpPicture},
    {.node = kHelp, .style = kTextStyle, .at = {657, 516}, .width = 349, .colour = kLightGrey},
};
// clang-format on

constexpr PageAttributeRow kExpandedLooks[] = {
    {.node = kToggle, .style = kToolStyle<kCollapsePicture>, .at = {90, 3}},
};

}  // namespace

const PageTable kPage = {.name = "favourites", .rows = kRows, .attributes = kLooks};
const PageAttributeTable kLooksWhenExpanded = kExpandedLooks;

}  // namespace favourites_page
