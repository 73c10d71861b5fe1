/*
 * Shows two list dialogs, one with the pending changes and one with the stored log. Both are built
 * anew for each showing and share log_page, so that building one replaces the other. Ok on the
 * first runs OnSaveResetOk(), which saves, records what was stored and leaves setup.
 */
#include "front_end/change_log/change_log_pages.h"

#include "front_end/change_log/change_log.h"
#include "front_end/dialogs/list_dialog.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/list_dialog.h"
#include "resources/strings/advanced_mode.h"
#include "resources/strings/common.h"
#include "setup_core/actions/setup_actions.h"

namespace {

constexpr char16_t kNoChanges[] = u"You have not made any changes to the BIOS settings.";

NodePtr log_page;

// For display only: the log is written from the result of the save, so this text does not get into
// it.
std::vector<std::u16string> OrNoChanges(std::vector<std::u16string> lines) {
  if (lines.empty()) lines.emplace_back(kNoChanges);
  return lines;
}

void OnSaveResetOk() {
  const SaveResult saved = SaveSetup();
  // A save that did not run leaves the old log, the favourites and the reset flag as they were.
  if (!saved.ran) return;
  // "Last modified" lists only what was stored: not what a store refused or a driver let go.
  WriteChangeLog(saved.stored);
  SaveFavouriteList();
  gResetNeeded = true;
  // After an incomplete save the user stays in setup, though the log is written and the reset is
  // already marked as needed.
  if (saved.complete) LeaveSetup();
}

std::vector<std::u16string> FillSaveResetChangeList() { return OrNoChanges(BuildChangeLog()); }

std::vector<std::u16string> FillLastModifiedList() { return OrNoChanges(ReadChangeLog()); }

void BuildSaveResetPage() {
  log_page = BuildListDialog({.name = "save and reset",
                              .title = StringId::kSaveAndResetTitle,
                              .subtitle = StringId::kSaveAndResetText,
                              .list = {.entries = FillSaveResetChangeList},
                              .on_ok = OnSaveResetOk});
}

void BuildLastModifiedPage() {
  log_page = BuildListDialog({.name = "last modified",
                              .title = StringId::kLastModifiedTitle,
                              .subtitle = StringId::kLastModifiedText,
                              .list = {.entries = FillLastModifiedList}});
}

}  // namespace

void ShowSaveResetPage() {
  BuildSaveResetPage();
  ShowPage(log_page.get(), FindNodeById(*log_page, list_dialog::kOk)->item());
}

void ShowLastModifiedPage() {
  BuildLastModifiedPage();
  ShowPage(log_page.get());
}
