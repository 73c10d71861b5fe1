// What the advanced frame and the easy-mode page have in common.
#pragma once

#include "resources/pages/styles.h"
#include "toolkit/controls/text_button.h"

namespace main_page {

// Pictures. Of a pair, the second is for the pointer.
inline constexpr uint16_t kBackgroundPicture = 16384;
inline constexpr uint16_t kLogoPicture = 4;
inline constexpr uint16_t kHelpPicture = 6;
inline constexpr uint16_t kModeIcon = 7;
inline constexpr uint16_t kModeIconHover = 8;
inline constexpr uint16_t kDividerPicture = 768;
inline constexpr uint16_t kLanguageIcon = 773;
inline constexpr uint16_t kLanguageIconHover = 774;
inline constexpr uint16_t kClockIcon = 781;
inline constexpr uint16_t kClockIconHover = 782;
inline constexpr uint16_t kButtonBarPicture = 2563;

inline constexpr AttributeListEntry kClockStyle[] = {
    {AttributeId::kWidth, 170},
    {AttributeId::kHeight, 36},
    {AttributeId::kFontSize, 16},
    {AttributeId::kTextColor, kWhite},
    {AttributeId::kTextColorFocused, kCyan},
    {AttributeId::kTextColorHover, kCyan},
    {AttributeId::kTextColorHoverFocused, kCyan},
    {AttributeId::kIconId, kClockIcon},
    {AttributeId::kIconIdFocused, kClockIconHover},
    {AttributeId::kIconIdHover, kClockIconHover},
    {AttributeId::kIconIdHoverFocused, kClockIconHover},
};

// clang-format off
// A bar button that is as wide as its icon and its text.
template <uint16_t kIcon, uint16_t kHoverIcon>
inline constexpr auto kTopButtonStyle = Extend(kBarButtonStyle, {
    {AttributeId::kWidth, 120},
    {AttributeId::kHeight, 20},
    {AttributeId::kFontSize, 13},
    {AttributeId::kTextPanelAutoSize, true},
    {AttributeId::kIconLayout, IconLayout::kLeft},
    {AttributeId::kIconSize, 18},
    {AttributeId::kIconId, kIcon},
    {AttributeId::kIconIdFocused, kIcon},
    {AttributeId::kIconIdHover, kHoverIcon},
    {AttributeId::kIconIdHoverFocused, kIcon},
});

inline constexpr auto kBottomButtonStyle = Extend(kBarButtonStyle, {
    {AttributeId::kWidth, 150},
    {AttributeId::kHeight, 26},
    {AttributeId::kFontSize, 14},
});

// The bottom button that switches to the other mode.
inline constexpr auto kModeButtonStyle = Extend(kBottomButtonStyle, {
    {AttributeId::kTextPanelAutoSize, true},
    {AttributeId::kIconLayout, IconLayout::kRight},
    {AttributeId::kIconSize, 22},
    {AttributeId::kIconId, kModeIcon},
    {AttributeId::kIconIdFocused, kModeIcon},
    {AttributeId::kIconIdHover, kModeIconHover},
    {AttributeId::kIconIdHoverFocused, kModeIcon},
});
// clang-format on

// Its buttons stand at the right.
inline constexpr AttributeListEntry kBottomBarStyle[] = {
    {AttributeId::kX, 0},
    {AttributeId::kY, 708},
    {AttributeId::kWidth, 1024},
    {AttributeId::kHeight, 29},
    {AttributeId::kPackMode, PackMode::kFromBottomRight},
};

}  // namespace main_page
