// The colours, fonts and looks that the pages share.
#pragma once

#include <array>
#include <utility>

#include "toolkit/core/attribute.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/core/widget.h"

// A style with more attributes, which win over its own.
template <size_t kBaseCount, size_t kMoreCount>
constexpr auto Extend(const std::array<AttributeListEntry, kBaseCount>& base,
                      const AttributeListEntry (&more)[kMoreCount]) {
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array{(kIndex < kBaseCount ? base[kIndex] : more[kIndex - kBaseCount])...};
  }
  (std::make_index_sequence<kBaseCount + kMoreCount>());
}

template <size_t kBaseCount, size_t kMoreCount>
constexpr auto Extend(const AttributeListEntry (&base)[kBaseCount],
                      const AttributeListEntry (&more)[kMoreCount]) {
  return Extend(std::to_array(base), more);
}

inline constexpr Argb kWhite = kOpaqueWhite;
inline constexpr Argb kBlack = kOpaqueBlack;
inline constexpr Argb kCyan = 0xFF1CECFE;
inline constexpr Argb kCyanHighlight = 0xCC1CECFE;
inline constexpr Argb kLightGrey = 0xFFB5B5B6;
inline constexpr Argb kLabelGrey = 0xFF9FA0A0;
inline constexpr Argb kDisabledGrey = 0xFF727271;
inline constexpr Argb kRuleGrey = 0xFF777777;
inline constexpr Argb kDialogBand = 0xFF2B2C2D;
// Shows nothing but, unlike kNoColor, replaces the colour before it.
inline constexpr Argb kClear = 0x00000001;

// Firmware files. Texts use the first unless they name another.
inline constexpr EFI_GUID kMainFont = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr EFI_GUID kSecondFont = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr EFI_GUID kSmallPrintFont = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

inline constexpr AttributeListEntry kFullScreenStyle[] = {
    {AttributeId::kX, 0},
    {AttributeId::kY, 0},
    {AttributeId::kWidth, kDesignWidth},
    {AttributeId::kHeight, kDesignHeight},
};

// For the picture that dims the page behind a dialog.
inline constexpr AttributeListEntry kDimmingStyle[] = {
    {AttributeId::kWidth, kDesignWidth},
    {AttributeId::kHeight, kDesignHeight},
    {AttributeId::kBackgroundColor, kBlack},
    {AttributeId::kAlpha, 70},
};

// A white static text that is as high as its lines.
inline constexpr AttributeListEntry kTextStyle[] = {
    {AttributeId::kFontSize, 14},
    {AttributeId::kTextColor, kWhite},
    {AttributeId::kAutoSizeHeight, true},
};

inline constexpr AttributeListEntry kDialogButtonStyle[] = {
    {AttributeId::kWidth, 130},
    {AttributeId::kHeight, 35},
    {AttributeId::kFontSize, 14},
    {AttributeId::kTextAlignA, Alignment::kCenter},
    {AttributeId::kTextAlignB, Alignment::kCenter},
    {AttributeId::kTextColor, kWhite},
    {AttributeId::kTextColorHover, kCyan},
    {AttributeId::kTextColorFocused, kWhite},
    {AttributeId::kTextColorHoverFocused, kWhite},
    {AttributeId::kTextColorDisabled, kDisabledGrey},
    {AttributeId::kBoxFill, true},
    {AttributeId::kBoxFrame, true},
    {AttributeId::kBoxShadow, true},
    {AttributeId::kFrameColor, kWhite},
    {AttributeId::kFrameColorFocused, kCyanHighlight},
    {AttributeId::kFrameColorDisabled, kDisabledGrey},
    {AttributeId::kFrameColorHover, kCyanHighlight},
    {AttributeId::kFrameColorHoverFocused, kCyanHighlight},
    {AttributeId::kFillColor, kClear},
    {AttributeId::kFillColorFocused, kCyanHighlight},
    {AttributeId::kFillColorDisabled, kClear},
    {AttributeId::kFillColorHover, kClear},
    {AttributeId::kFillColorHoverFocused, kCyanHighlight},
};

// One line of white text, as high as the field beside it.
inline constexpr AttributeListEntry kFieldLabelStyle[] = {
    {AttributeId::kHeight, 30},        {AttributeId::kFontSize, 14},
    {AttributeId::kTextColor, kWhite}, {AttributeId::kTextAlignA, Alignment::kStart},
    {AttributeId::kVMargin, 4},
};

// clang-format off
// An edit box in a dialog.
inline constexpr auto kDialogFieldStyle = Extend(kFieldLabelStyle, {
    {AttributeId::kHMargin, 5},
    {AttributeId::kLabelX, 8},
    {AttributeId::kTextColorFocused, kWhite},
    {AttributeId::kTextColorHover, kWhite},
    {AttributeId::kFillColor, kBlack},
    {AttributeId::kFillColorFocused, kBlack},
    {AttributeId::kFillColorHover, kBlack},
    {AttributeId::kFillColorHoverFocused, kBlack},
    {AttributeId::kFrameColor, kDisabledGrey},
    {AttributeId::kFrameColorFocused, kCyan},
    {AttributeId::kFrameColorHover, kLightGrey},
    {AttributeId::kFrameColorHoverFocused, kCyan},
});
// clang-format on

// A list box of white entries, of which the highlighted one is cyan.
inline constexpr AttributeListEntry kListStyle[] = {
    {AttributeId::kX, 0},
    {AttributeId::kY, 0},
    {AttributeId::kFontSize, 14},
    {AttributeId::kTextColor, kWhite},
    {AttributeId::kTextColorFocused, kCyan},
    {AttributeId::kTextColorHover, kCyan},
};

// A button of the top or bottom bar of a main page. Icons are added by the page.
inline constexpr AttributeListEntry kBarButtonStyle[] = {
    {AttributeId::kTextAlignA, Alignment::kCenter},
    {AttributeId::kTextAlignB, Alignment::kCenter},
    {AttributeId::kTextColor, kWhite},
    {AttributeId::kTextColorHover, kCyan},
    {AttributeId::kTextColorFocused, kWhite},
    {AttributeId::kTextColorHoverFocused, kWhite},
    {AttributeId::kBackgroundColorFocused, kCyanHighlight},
    {AttributeId::kBackgroundColorHoverFocused, kCyanHighlight},
    {AttributeId::kNotify, true},
};
