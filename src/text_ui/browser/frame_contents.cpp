#include "text_ui/browser/frame_contents.h"

#include "resources/strings/common.h"
#include "resources/strings/text_browser.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "text_ui/browser/controls/buttons.h"
#include "text_ui/browser/controls/date_control.h"
#include "text_ui/browser/controls/numeric.h"
#include "text_ui/browser/controls/ordered_list.h"
#include "text_ui/browser/controls/password.h"
#include "text_ui/browser/controls/string_control.h"
#include "text_ui/browser/controls/submenu.h"
#include "text_ui/browser/controls/tab_bar.h"
#include "text_ui/browser/controls/text_statement.h"
#include "text_ui/browser/controls/time_control.h"

namespace {

struct RootItem {
  uint16_t prompt_id;
  uint16_t help_id;
};

constexpr RootItem kRootItems[] = {
    {StringId::kLoadFailSafeTitle, StringId::kLoadFailSafeTitle},
    {StringId::kLoadOptimizedTitle, StringId::kLoadOptimizedTitle},
    {StringId::kSaveAndExitTitle, StringId::kSaveDataHelp},
    {StringId::kExitWithoutSavingTitle, StringId::kAbandonDataHelp},
    {StringId::kSaveAndResetTitle, StringId::kSaveDataHelp},
    {StringId::kResetWithoutSavingTitle, StringId::kAbandonDataHelp},
};

// The board's scheme, on the frame's background.
COLOR_SCHEME ColorsIn(const FRAME_DESCRIPTOR& frame) {
  COLOR_SCHEME colors = GetColorScheme();
  colors.label_background = colors.focused_background = colors.background = frame.background;
  return colors;
}

std::unique_ptr<CONTROL_OBJECT> CreateControl(CONTROL_KIND kind, const COLOR_SCHEME& colors) {
  switch (kind) {
    case CONTROL_KIND_REF:
      return std::make_unique<SUBMENU_OBJECT>(colors);
    case CONTROL_KIND_TEXT:
      return std::make_unique<TEXT_OBJECT>(colors);
    case CONTROL_KIND_STRING:
      return std::make_unique<STRING_OBJECT>(colors);
    case CONTROL_KIND_DATE:
      return std::make_unique<DATE_OBJECT>(colors);
    case CONTROL_KIND_TIME:
      return std::make_unique<TIME_OBJECT>(colors);
    case CONTROL_KIND_ONE_OF:
    case CONTROL_KIND_CHECKBOX:
      return std::make_unique<ONE_OF_OBJECT>(colors);
    case CONTROL_KIND_SUBTITLE:
      return std::make_unique<LABEL_OBJECT>(colors);
    case CONTROL_KIND_NUMERIC:
      return std::make_unique<NUMERIC_OBJECT>(colors);
    case CONTROL_KIND_ORDERED_LIST:
      return std::make_unique<ORDERED_LIST_OBJECT>(colors);
    case CONTROL_KIND_PASSWORD:
      return std::make_unique<PASSWORD_OBJECT>(colors);
    case CONTROL_KIND_ACTION:
      return std::make_unique<ACTION_BUTTON_OBJECT>(colors);
    case CONTROL_KIND_RESET_BUTTON:
      return std::make_unique<RESET_BUTTON_OBJECT>(colors);
    default:
      return nullptr;
  }
}

void FillMainFrame(FRAME_OBJECT& frame, const PAGE_RECORD& page) {
  const COLOR_SCHEME colors = ColorsIn(frame.descriptor());
  if (page.page_id == kRootPage) {
    for (const RootItem& item : kRootItems) {
      frame.AddControl(std::make_unique<PROMPT_ITEM_OBJECT>(colors, item.prompt_id, item.help_id));
    }
  } else {
    for (const CONTROL_RECORD& record : PageControls(page)) {
      auto control = CreateControl(record.kind, colors);
      if (control && !EFI_ERROR(control->Initialize(record))) frame.AddControl(std::move(control));
    }
  }
  frame.SelectFirstControl();
}

}  // namespace

void FillFrame(FRAME_OBJECT& frame, const PAGE_RECORD& page) {
  switch (frame.descriptor().type) {
    case FrameType::kMain:
      return FillMainFrame(frame, page);
    case FrameType::kTabBar:
      return frame.AddControl(std::make_unique<MENU_BAR_OBJECT>(page.page_id));
    case FrameType::kTitle:
      return frame.AddFrameLabel(Justification::kCentre);
    case FrameType::kStatusLine:
      frame.AddFrameLabel(Justification::kCentre);
      return frame.SetText(OwnPackage(), StringId::kVersionLine);
    case FrameType::kHelp:
    case FrameType::kNavigationHelp:
      return frame.AddFrameLabel(Justification::kLeft);
  }
}
