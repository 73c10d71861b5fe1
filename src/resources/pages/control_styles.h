// The looks of the controls that hold a value.
#pragma once

#include "resources/pages/styles.h"

namespace control_styles {

using Id = AttributeId;

inline constexpr uint16_t kSwitchOnPicture = 256;  // Normal, focused, hover, both, disabled.
inline constexpr uint16_t kSwitchOffPicture = 261;
inline constexpr EFI_GUID kDropButtonFile = "F240BBC2-2620-4DA7-B28C-E33F34428E4E"_guid;
inline constexpr EFI_GUID kDropButtonFileHover = "AE7AECD4-F37A-4CCE-BED1-5F39FDA49778"_guid;
inline constexpr Argb kFieldFill = 0x26FFFFFF;
inline constexpr Argb kFocusedOption = 0x991CECFE;
inline constexpr Argb kHoveredOption = 0x661CECFE;

// clang-format off
inline constexpr AttributeListEntry kValueStyle[] = {
    {Id::kFontSize, 14}, {Id::kTextColor, kWhite}, {Id::kTextColorFocused, kWhite},
    {Id::kTextColorHover, kCyan}, {Id::kTextColorHoverFocused, kCyan},
    {Id::kTextColorDisabled, kDisabledGrey},
};
inline constexpr auto kFieldStyle = Extend(kValueStyle, {
    {Id::kWidth, 250}, {Id::kHeight, 28}, {Id::kHMargin, 5}, {Id::kVMargin, 5}, {Id::kLabelX, 5},
    {Id::kFrameColorFocused, kCyan}, {Id::kFrameColorDisabled, kDisabledGrey},
    {Id::kFillColorFocused, kBlack}, {Id::kFillColorDisabled, kClear},
    {Id::kFillColorHover, kBlack}, {Id::kFillColorHoverFocused, kBlack},
});

inline constexpr auto kSwitchStyle = Extend(kValueStyle, {
    {Id::kWidth, 188}, {Id::kHeight, 25},
    {Id::kSwitchOnId, kSwitchOnPicture},
    {Id::kSwitchOnIdFocused, kSwitchOnPicture + 1},
    {Id::kSwitchOnIdHover, kSwitchOnPicture + 2},
    {Id::kSwitchOnIdHoverFocused, kSwitchOnPicture + 3},
    {Id::kSwitchOnIdDisabled, kSwitchOnPicture + 4},
    {Id::kSwitchOffId, kSwitchOffPicture},
    {Id::kSwitchOffIdFocused, kSwitchOffPicture + 1},
    {Id::kSwitchOffIdHover, kSwitchOffPicture + 2},
    {Id::kSwitchOffIdHoverFocused, kSwitchOffPicture + 3},
    {Id::kSwitchOffIdDisabled, kSwitchOffPicture + 4},
});

inline constexpr auto kComboStyle = Extend(kFieldStyle, {
    {Id::kFocusable, true},
    {Id::kFrameColor, kWhite}, {Id::kFrameColorHover, kWhite},
    {Id::kFrameColorHoverFocused, kWhite}, {Id::kFillColor, kClear},
    {Id::kListTextColor, kWhite}, {Id::kListTextColorFocused, kCyan},
    {Id::kListTextColorHover, kCyan}, {Id::kItemTextColor, kWhite},
    {Id::kItemTextColorFocused, kWhite}, {Id::kItemBackgroundColorFocused, kFocusedOption},
    {Id::kItemTextColorHover, kWhite}, {Id::kItemBackgroundColorHover, kHoveredOption},
    {Id::kItemTextColorHoverFocused, kWhite},
    {Id::kItemBackgroundColorHoverFocused, kFocusedOption},
    {Id::kButtonWidth, 17}, {Id::kButtonHeight, 10},
    {Id::kPictureFile, kDropButtonFile}, {Id::kPictureFileFocused, kDropButtonFileHover},
    {Id::kPictureFileHover, kDropButtonFileHover},
});

inline constexpr auto kEditStyle = Extend(kFieldStyle, {
    {Id::kFillColor, kFieldFill},
    {Id::kFrameColor, kDisabledGrey}, {Id::kFrameColorHover, kCyan},
    {Id::kFrameColorHoverFocused, kCyan},
});
// clang-format on

}  // namespace control_styles
