#include "text_ui/browser/page.h"

#include <algorithm>

#include "resources/strings/common.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/parser/package_updates.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/frame_contents.h"
#include "text_ui/browser/page_history.h"

PAGE_OBJECT::PAGE_OBJECT(APPLICATION_OBJECT& application, const PAGE_RECORD& record)
    : application_(application), record_(record) {
  for (const FRAME_DESCRIPTOR& descriptor : *gFrameLayout) {
    auto& frame = frames_[static_cast<size_t>(descriptor.type)];
    frame = std::make_unique<FRAME_OBJECT>(descriptor, record.page_id);
    FillFrame(*frame, record);
  }

  if (record.banner_id != 0) {
    SetPageFrameText(FrameType::kTitle, record.hii_handle, record.banner_id);
  } else {
    SetPageFrameText(FrameType::kTitle, OwnPackage(), gEngineProperties->default_title_id);
  }
  SetPageFrameText(FrameType::kNavigationHelp, OwnPackage(), StringId::kNavigationHelp);
}

void PAGE_OBJECT::SetPageFrameText(FrameType type, EFI_HII_HANDLE strings, uint16_t string_id) {
  if (string_id != 0) frame(type).SetText(strings, string_id);
}

void PAGE_OBJECT::SetPageHelpText() {
  const CONTROL_OBJECT* selected = main_frame().selected_control();
  if (selected && selected->focused() && selected->record().help_id != 0) {
    SetPageFrameText(FrameType::kHelp, selected->record().hii_handle, selected->record().help_id);
  } else {
    SetPageFrameText(FrameType::kHelp, OwnPackage(), StringId::kEmpty);
  }
}

EFI_STATUS PAGE_OBJECT::Draw() {
  if (application_.redraw_requested) application_.redraw_kind = RedrawKind::kValues;

  // The main frame goes first: drawing it can move the selection, and the help follows that.
  main_frame().Draw();
  if (main_frame().IsEditing()) return EFI_SUCCESS;
  SetPageHelpText();
  for (const auto& frame : frames_) {
    if (frame.get() != &main_frame()) frame->Draw();
  }
  return EFI_SUCCESS;
}

EFI_STATUS PAGE_OBJECT::HandleAction(ACTION_OBJECT& action) {
  EFI_STATUS status = RouteAction(action);
  if (gPackageNotifyPending && !IsPagePopupOpen()) status = ApplyFormSetUpdates();
  if (EFI_ERROR(status)) return status;

  application_.RequestRedraw(RedrawKind::kValues);
  PushPageHistory(record_.page_id, application_.current_page_index());
  return EFI_SUCCESS;
}

EFI_STATUS PAGE_OBJECT::RouteAction(ACTION_OBJECT& action) {
  const bool escape =
      action.KeyCommand() == KeyAction::kEscape || action.ClickCommand() == KeyAction::kEscape;
  if (AnyHandles(frames_, action)) return EFI_SUCCESS;

  if (is_modal() && action.key()) {
    action.ClearAction();
    return EFI_UNSUPPORTED;
  }
  if (AnyHandles(hot_keys_, action)) return EFI_SUCCESS;
  if (!escape) return EFI_UNSUPPORTED;
  // An error message has used the key up, and the page stays.
  if (action.empty()) return EFI_SUCCESS;
  return HandleEscape();
}

EFI_STATUS PAGE_OBJECT::HandleEscape() {
  if (is_top_level()) {
    if (!application_.current_page()) return EFI_ABORTED;
    const auto previous = FindPageHistoryEntry(application_.current_page_index());
    const bool moved = previous && application_.ShowPage(*previous, RedrawKind::kNewPage);
    return moved ? EFI_SUCCESS : EFI_NOT_FOUND;
  }
  if (is_own_parent()) return EFI_UNSUPPORTED;
  ReturnFromSubPage();
  return EFI_SUCCESS;
}

void PAGE_OBJECT::ReturnFromSubPage() {
  if (ShowInconsistencyError(Pages()[record_.page_id])) return;
  main_frame().SelectFirstControl();
  application_.ShowPage(FindPageHistoryEntry(record_.page_id).value_or(record_.parent_page_id),
                        RedrawKind::kNewPage);
}

void PAGE_OBJECT::LeaveCurrentPage() {
  if (is_top_level()) {
    application_.exit_requested = ExitWithoutSaving();
  } else if (!is_own_parent()) {
    ReturnFromSubPage();
  }
  PushPageHistory(record_.page_id, application_.current_page_index());
}

void PAGE_OBJECT::AddHotKey(const HOT_KEY_ENTRY& entry) {
  hot_keys_.push_back(std::make_unique<HOT_KEY_OBJECT>(entry));
}

EFI_STATUS PAGE_OBJECT::ApplyFormSetUpdates() {
  if (gInConfigAccess) return EFI_SUCCESS;
  if (!ApplyPendingPackageNotifies()) return EFI_NOT_FOUND;
  // The controls point at opcodes that may have been freed.
  application_.RebuildPages();
  return EFI_SUCCESS;
}

bool PAGE_OBJECT::IsPagePopupOpen() const {
  return std::any_of(frames_.begin(), frames_.end(),
                     [](const auto& frame) { return frame->IsEditing(); });
}
