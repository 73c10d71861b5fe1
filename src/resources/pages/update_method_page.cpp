#include "resources/pages/update_method_page.h"

#include "front_end/flash/flash_updater.h"
#include "front_end/page_model/modal.h"
#include "resources/pages/styles.h"
#include "resources/strings/flash_updater.h"
#include "resources/strings/internet_update.h"

namespace update_method_page {
namespace {

using Id = AttributeId;
using Type = WidgetType;

enum : NodeId {
  kRoot = 1,
  kDimming,
  kBand,
  kPanel,
  kTitle,
  kInstruction,
  kRule,
  kMethods,
  kStorage,
  kDivider,
  kInternet,
  kNext,
};

// Each is followed by its looks under the pointer and with the focus.
constexpr uint16_t kStoragePicture = 2577;
constexpr uint16_t kInternetPicture = 2564;

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kSlidePanel, .on_escape = CloseDialog},
    {.node = kDimming, .parent = kRoot, .type = Type::kStateImage},
    {.node = kBand, .parent = kRoot, .type = Type::kStateImage},
    {.node = kPanel, .parent = kRoot, .type = Type::kPage},
    {.node = kTitle, .parent = kPanel, .type = Type::kStaticText,
     .text = StringId::kUpdateMethodTitle},
    {.node = kInstruction, .parent = kPanel, .type = Type::kStaticText,
     .text = StringId::kSelectUpdateMethod},
    {.node = kRule, .parent = kPanel, .type = Type::kShape},
    {.node = kMethods, .parent = kPanel, .type = Type::kPage},
    {.node = kStorage, .parent = kMethods, .type = Type::kTextButton,
     .text = StringId::kViaStorage, .on_activate = OnMethodStorageButton},
    {.node = kDivider, .parent = kMethods, .type = Type::kStateImage},
    {.node = kInternet, .parent = kMethods, .type = Type::kTextButton,
     .text = StringId::kViaInternet, .on_activate = OnMethodInternetButton},
    {.node = kNext, .parent = kPanel, .type = Type::kTextButton,
     .text = StringId::kNetworkNext, .on_activate = OnMethodNextButton},
};

template <uint16_t kPicture>
constexpr AttributeListEntry kMethodStyle[] = {
    {Id::kWidth, 150}, {Id::kHeight, 84}, {Id::kFontSize, 13},
    {Id::kTextAlignA, Alignment::kCenter}, {Id::kTextAlignB, Alignment::kEnd},
    {Id::kTextColor, kWhite}, {Id::kTextColorHover, kCyan},
    {Id::kTextColorFocused, kWhite}, {Id::kTextColorHoverFocused, kWhite},
    {Id::kPictureId, kPicture}, {Id::kPictureIdHover, kPicture + 1},
    {Id::kPictureIdFocused, kPicture + 2}, {Id::kPictureIdHoverFocused, kPicture + 2},
};

constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kDimming, .style = kDimmingStyle},
    {.node = kBand, .at = {0, 229}, .size = {1024, 350}, .background = kDialogBand},
    {.node = kPanel, .at = {256, 229}, .size = {512, 340}},
    {.node = kTitle, .style = kTextStyle, .at = {0, 10}, .width = 512, .font_size = 18},
    {.node = kInstruction, .style = kTextStyle, .at = {0, 46}, .width = 512},
    {.node = kRule, .at = {0, 84}, .size = {512, 10}, .colour = kRuleGrey},
    {.node = kMethods, .at = {-19, 134}, .size = {512, 104},
     .more = {{Id::kNavMode, NavMode::kPassAtEnds}}},
    {.node = kStorage, .style = kMethodStyle<kStoragePicture>, .at = {60, 10}},
    {.node = kDivider, .at = {275, 10}, .size = {1, 62}, .background = kRuleGrey},
    {.node = kInternet, .style = kMethodStyle<kInternetPicture>, .at = {340, 10}},
    {.node = kNext, .style = kDialogButtonStyle, .at = {380, 300}},
};
// clang-format on

}  // namespace

const PageTable kPage = {.name = "update method", .rows = kRows, .attributes = kLooks};

}  // namespace update_method_page
