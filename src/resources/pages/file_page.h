// The frame that the updater and the profile page have in common.
#pragma once

#include "front_end/page_model/page_table.h"
#include "resources/pages/join_rows.h"
#include "resources/pages/main_page.h"

namespace file_page {

enum : NodeId {
  kRoot = 1,
  kBackground,
  kLogo,
  kTitleBar,
  kTitle,
  kPanels,
  kRunningHeading,
  kRunningModel,
  kRunningVersion,
  kRunningDate,
  kPath,
  kDriveHeading,
  kFolderHeading,
  kDriveGroup,
  kDriveList,
  kFileGroup,
  kFileList,
  kHelpPanel,
  kHelpBack,
  kHelpHeading,
  kHelpText,
  kExitGroup,
  kExit,
  kFirstOwnNode,
};

inline constexpr uint16_t kHelpPanelPicture = 2580;
inline constexpr Argb kSelectionTint = 0xFF12616B;

struct FrameTexts {
  uint16_t title;
  uint16_t running_heading;
  uint16_t drive_heading;
  uint16_t folder_heading;
  uint16_t help_heading;
  uint16_t help;
  uint16_t exit;
};

constexpr PageDefinitionRow Part(WidgetType type, NodeId node, NodeId parent = kRoot) {
  return {.node = node, .parent = parent, .type = type};
}

constexpr PageDefinitionRow Label(NodeId node, uint16_t text = 0, NodeId parent = kRoot) {
  return {.node = node, .parent = parent, .type = WidgetType::kStaticText, .text = text};
}

// A page's own rows go between these two.
constexpr auto UpperRows(const FrameTexts& texts, NodeHandler leave) {
  using enum WidgetType;
  return std::to_array<PageDefinitionRow>({
      {.node = kRoot, .type = kPage, .on_escape = leave},
      Part(kStateImage, kBackground),
      Part(kStateImage, kPanels),
      {.node = kLogo, .parent = kRoot, .type = kStateImage, .is_logo = true},
      Part(kStateImage, kTitleBar),
      Label(kTitle, texts.title),
      Label(kRunningHeading, texts.running_heading),
      Label(kRunningModel),
      Label(kRunningVersion),
      Label(kRunningDate),
      Label(kPath),
      Label(kDriveHeading, texts.drive_heading),
      Label(kFolderHeading, texts.folder_heading),
  });
}

constexpr auto LowerRows(const FrameTexts& texts, NodeHandler leave) {
  using enum WidgetType;
  return std::to_array<PageDefinitionRow>({
      Part(kPage, kDriveGroup),
      Part(kListBox, kDriveList, kDriveGroup),
      Part(kPage, kFileGroup),
      Part(kListBox, kFileList, kFileGroup),
      Part(kPage, kHelpPanel),
      Part(kStateImage, kHelpBack, kHelpPanel),
      Label(kHelpHeading, texts.help_heading, kHelpPanel),
      Label(kHelpText, texts.help, kHelpPanel),
      Part(kPage, kExitGroup),
      {.node = kExit,
       .parent = kExitGroup,
       .type = kTextButton,
       .text = texts.exit,
       .on_activate = leave},
  });
}

// clang-format off
inline constexpr auto kHeadingStyle = Extend(kTextStyle, {
    {AttributeId::kWidth, 240}, {AttributeId::kFontSize, 16}, {AttributeId::kTextColor, kCyan},
});

// Around one control, whose keys it leaves to the page.
inline constexpr AttributeListEntry kGroupStyle[] = {{AttributeId::kNavMode, NavMode::kPassAtEnds}};

// The panel behind a list is its frame.
inline constexpr auto kBareListStyle = Extend(kListStyle, {
    {AttributeId::kBoxFill, false}, {AttributeId::kBoxFrame, false},
    {AttributeId::kBoxShadow, false},
    {AttributeId::kItemTextColorFocused, kWhite}, {AttributeId::kItemTextColorHoverFocused, kWhite},
    {AttributeId::kItemBackgroundColor, kClear}, {AttributeId::kItemBackgroundColorHover, kClear},
    {AttributeId::kItemBackgroundColorFocused, kSelectionTint},
    {AttributeId::kItemBackgroundColorHoverFocused, kSelectionTint},
});

inline constexpr PageAttributeRow kFrameLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle,
     .more = {{AttributeId::kNavMode, NavMode::kRowWithTab}}},
    {.node = kBackground, .style = kFullScreenStyle, .picture = main_page::kBackgroundPicture},
    {.node = kLogo, .at = {19, 15}, .size = {67, 14}, .picture = main_page::kLogoPicture},
    {.node = kRunningHeading, .style = kHeadingStyle, .at = {56, 108}},
    {.node = kRunningModel, .style = kTextStyle, .at = {105, 135}, .width = 290},
    {.node = kRunningVersion, .style = kTextStyle, .at = {400, 135}, .width = 290},
    {.node = kRunningDate, .style = kTextStyle, .at = {818, 135}, .width = 160},
    {.node = kPath, .at = {47, 175}, .size = {935, 20}, .font_size = 14, .colour = kLightGrey},
    {.node = kDriveHeading, .style = kHeadingStyle, .at = {56, 206}},
    {.node = kFolderHeading, .style = kHeadingStyle, .at = {331, 206}},
    {.node = kDriveList, .style = kBareListStyle, .size = {180, 300}},
    // Its columns are made of blanks.
    {.node = kFileList, .style = kBareListStyle, .size = {660, 300},
     .more = {{AttributeId::kFontId, kSmallPrintFont}}},
    {.node = kHelpPanel, .at = {42, 585}, .size = {940, 105}},
    {.node = kHelpBack, .at = {0, 0}, .size = {940, 105}, .picture = kHelpPanelPicture},
    {.node = kHelpHeading, .style = kHeadingStyle, .at = {14, 8}},
    {.node = kHelpText, .style = kTextStyle, .at = {63, 36}, .width = 860, .colour = kLightGrey},
    {.node = kExit, .style = kDialogButtonStyle, .at = {0, 0}, .size = {120, 35}},
};
// clang-format on

}  // namespace file_page
