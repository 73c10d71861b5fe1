#include "text_ui/browser/hot_click.h"

#include "setup_core/actions/setup_actions.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/default_caches.h"
#include "text_ui/browser/application.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/engine_messages.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

// The lines of StringId::kNavigationHelp that can be clicked.
enum NavigationLine : size_t {
  kGeneralHelpLine = 4,
  kPreviousValuesLine = 5,
  kOptimizedDefaultsLine = 6,
  kSaveAndExitLine = 7,
  kExitLine = 8,
};

constexpr uint8_t kLeftJustifiedOk =
    static_cast<uint8_t>(Justification::kLeft) << kBoxJustificationShift | kPostBoxOk;

void OnMainFrameClick(APPLICATION_OBJECT& application, const ACTION_OBJECT& action, size_t) {
  if (action.click()->kind != ClickKind::kSecondary) return;
  application.exit_requested = ExitWithoutSaving();
}

void OnNavigationFrameClick(APPLICATION_OBJECT& application, const ACTION_OBJECT& action,
                            size_t line) {
  if (!IsPress(action.ClickCommand())) return;
  if (application.current_page_index() == kRootPage && line < kSaveAndExitLine) return;

  switch (line) {
    case kGeneralHelpLine:
      ShowQueryBox(gEngineMessages[kMessageGeneralHelp], kLeftJustifiedOk);
      break;
    case kPreviousValuesLine:
      DiscardChanges(/*ask=*/true);
      break;
    case kOptimizedDefaultsLine:
      RaiseLoadOptimizedDefaultsHook(gStdDefaultsCache,
                                     &gEngineMessages[kMessageLoadOptimizedDefaults]);
      break;
    case kSaveAndExitLine:
      // A save that some store did not take stays in the browser, where the user has been told.
      application.exit_requested = SaveChanges(&gEngineMessages[kMessageSaveAndExit]);
      break;
    case kExitLine:
      application.current_page()->LeaveCurrentPage();
      break;
  }
}

}  // namespace

// The main, help and navigation-help frames of the two layouts, the main frame with one extra row
// and column.
constexpr std::array<HOT_CLICK_ENTRY, 7> gHotClickTable = {{
    {1, 3, 65, 29, OnMainFrameClick, 0},
    {67, 3, 99, 14, nullptr, kMarkedHelpRegion},
    {67, 16, 99, 29, OnNavigationFrameClick, kMarkedHelpRegion},
    {1, 3, 52, 21, OnMainFrameClick, 0},
    {54, 3, 78, 11, nullptr, kMarkedHelpRegion},
    {54, 13, 78, 21, OnNavigationFrameClick, kMarkedHelpRegion},
    {0, 0, 0, 0, nullptr, 0},
}};

HotClickRange HotClicksOfGrid(size_t count) {
  const bool wide = gScreenRows == kMaxScreenRows && gScreenColumns == kMaxScreenColumns;
  const bool narrow =
      gScreenRows == kFallbackScreenRows && gScreenColumns == kFallbackScreenColumns;
  if (wide && count >= 2) return {0, count / 2};
  if (narrow && count >= 2) return {count / 2, count - 1};
  return {0, 0};
}

bool HOT_CLICK_OBJECT::IsHit(const CLICK_RECORD& click) const {
  return click.column >= entry_.left && click.column <= entry_.right && click.row >= entry_.top &&
         click.row <= entry_.bottom;
}

EFI_STATUS HOT_CLICK_OBJECT::HandleAction(ACTION_OBJECT& action) {
  const PAGE_OBJECT* page = application_.current_page();
  if (!action.click() || !page || page->is_modal() || !IsHit(*action.click())) {
    return EFI_UNSUPPORTED;
  }
  if (entry_.handler) entry_.handler(application_, action, action.click()->row - entry_.top);
  action.ClearAction();
  return EFI_SUCCESS;
}
