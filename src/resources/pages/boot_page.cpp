#include "resources/pages/boot_page.h"

#include "front_end/boot_pages/boot_page.h"
#include "resources/pages/picture_button.h"
#include "resources/strings/boot_pages.h"

namespace boot_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;

constexpr Argb kTitleOrange = 0xFFF08040;

// clang-format off
constexpr PageDefinitionRow kBootRows[] = {
    {.node = kRoot, .type = Type::kPage, .on_escape = ConfirmBootOrderSave},
    {.node = kBootBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBack, .parent = kRoot, .type = Type::kTextButton,
     .on_activate = ConfirmBootOrderSave},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kBootPageTitle},
    {.node = kSideList, .parent = kRoot, .type = Type::kVerticalList},
    {.node = kSideEntry, .parent = kSideList, .type = Type::kStaticText,
     .text = StringId::kBootPageOrder},
    {.node = kList, .parent = kRoot, .type = Type::kScrollStack},
};

constexpr PageDefinitionRow kBbsRows[] = {
    {.node = kRoot, .type = Type::kPage, .on_escape = LeaveBbsMenu},
    {.node = kBbsBackground, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBack, .parent = kRoot, .type = Type::kTextButton, .on_activate = LeaveBbsMenu},
    {.node = kTitle, .parent = kRoot, .type = Type::kStaticText, .text = StringId::kBbsMenuTitle},
    {.node = kList, .parent = kRoot, .type = Type::kVerticalList},
};

template <const ButtonPictureFiles& kFiles>
constexpr auto kEntryStyle = Extend(kPictureButtonStyle<kFiles, 530, 50>, {
    {Id::kFontSize, 20}, {Id::kLabelX, 110}, {Id::kTextAlignB, Alignment::kCenter},
    {Id::kTextColor, kDarkText}, {Id::kTextColorFocused, kDarkText},
    {Id::kTextColorHover, kDarkText}, {Id::kTextColorHoverFocused, kDarkText},
});

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kBootBackground, .style = kFullScreenStyle,
     .more = {{Id::kPictureFile, kBootBackgroundFile}}},
    {.node = kBbsBackground, .style = kFullScreenStyle,
     .more = {{Id::kPictureFile, kBbsBackgroundFile}}},
    {.node = kBack, .style = kPictureButtonStyle<kBackButtonFiles, 48, 48>, .at = {40, 80}},
    {.node = kTitle, .style = kTextStyle, .at = {100, 80}, .width = 700, .font_size = 40,
     .colour = kTitleOrange},
    {.node = kSideList, .at = {0, 140}, .size = {320, 568}},
    {.node = kSideEntry, .size = {320, 40}, .font_size = 20, .colour = kDarkText,
     .more = {{Id::kHMargin, 40}, {Id::kVMargin, 7}, {Id::kTextAlignA, Alignment::kStart}}},
    {.node = kList, .at = {340, 130}, .size = {580, 568},
     .more = {{Id::kStackDirection, StackDirection::kVertical}, {Id::kCrossExtra, 100},
              {Id::kStartOffset, 10}, {Id::kItemSpacing, 10}}},
    {.node = kOtherEntry, .style = kEntryStyle<kOtherEntryFiles>},
    {.node = kUsbEntry, .style = kEntryStyle<kUsbEntryFiles>},
    {.node = kDiscEntry, .style = kEntryStyle<kDiscEntryFiles>},
    {.node = kFloppyEntry, .style = kEntryStyle<kFloppyEntryFiles>},
    {.node = kBbsEntry, .style = kEntryStyle<kBbsEntryFiles>},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "boot", .rows = kBootRows, .attributes = kLooks};
const PageTable kBbsMenuPage = {.name = "BBS menu", .rows = kBbsRows, .attributes = kLooks};

}  // namespace boot_page
