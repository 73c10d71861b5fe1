// What the toolkit asks of the front end.

#include <utility>

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/display_language.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/startup/console_watch.h"
#include "resources/strings/advanced_mode.h"
#include "resources/strings/common.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/parser/package_updates.h"
#include "toolkit/host.h"

namespace toolkit_host {

KeyAction MapKeyToAction(const KEY_CODE_DATA& key) { return RaiseMapKeyToActionHook(key); }

void ServePendingWork() {
  if (std::exchange(gRefreshAllTexts, false) && gShownPageNode) {
    ShowPage(gShownPageNode, FocusedItem());
    if (gCurrentFormNode && &PageOf(*gCurrentFormNode) == gShownPageNode) ShowCurrentFormAgain();
  }
  if (gPackageNotifyPending && ApplyPendingPackageNotifies()) FollowFormSetChanges();
  if (ConsoleWasWrittenTo()) RedrawWholeScreen();
}

void ReportInvalidNumber(void* callback_user) {
  const Ref<PageModelItem> field = static_cast<PageModelItem*>(callback_user);
  ShowMessageBoxIds(StringId::kError, StringId::kInvalidInputRange);
  if (field && field->node()) ShowPage(&PageOf(*field->node()), field.get());
}

bool WantsPasswordOnEnter(void* callback_user) {
  return callback_user && static_cast<PageModelItem*>(callback_user)->WantsPasswordOnEnter();
}

void WarnOfLineLimit() { ShowConfirmation(StringId::kLineLimitTitle, StringId::kLineLimitText); }

void RefreshStatePicture() {
  if (!gShownPageNode) return;
  PageModelNode* picture = FindNodeByType(*gShownPageNode, WidgetType::kStateImage);
  if (!picture) return;
  picture->Raise(UpdateLevel::kState);
  ApplyNodeUpdates(*gShownPageNode);
}

}  // namespace toolkit_host
