#include "front_end/dialogs/confirm_page.h"

#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "platform/debug.h"
#include "platform/heap_places.h"
#include "resources/pages/confirm_page.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "toolkit/core/screen_scale.h"

NodePtr gConfirmPage;

namespace {

using namespace confirm_page;

Confirmation current;

PageModelNode& Node(NodeId id) { return *FindNodeById(*gConfirmPage, id); }

void SetConfirmDialogMessage(const Confirmation& confirmation) {
  const bool yes_no = confirmation.buttons == Buttons::kYesNo;
  const bool single = confirmation.buttons == Buttons::kOk;
  SetNodeText(Node(kTitle), confirmation.title);
  SetNodeText(Node(kMessage), confirmation.text);
  SetNodeString(Node(kOk), yes_no ? StringId::kYes : StringId::kOk);
  SetNodeString(Node(kCancel), yes_no ? StringId::kNo : StringId::kCancel);
  SetNodeState(Node(kCancel), single ? ControlState::kHidden : ControlState::kNormal);
  Node(kOk).widget()->SetX(ScaledX(single ? kSingleOkX : kOkX));
}

// The action may fill the page anew, which replaces the function that is running.
void RunCopyOf(std::function<void()> action) {  // NOLINT(performance-unnecessary-value-param)
  action();
}

// Built once for each setup: every confirmation fills the same page.
void BuildConfirmPage() {
  if (!gConfirmPage) gConfirmPage = BuildPage(kPage);
}

}  // namespace

void ShowConfirmation(Confirmation confirmation) {
  const ScopedKeptHeap kept_heap;  // The page and its handlers outlive the screen.
  BuildConfirmPage();
  // Showing the page ends any edit that is under way, which may have a message of its own.
  ShowPage(gConfirmPage.get());
  current = std::move(confirmation);
  SetConfirmDialogMessage(current);
  FocusNode(Node(kOk));
  DebugPrint("Setup: dialog \"%s\"\n", current.title);
}

void ShowConfirmation(uint16_t title_id, uint16_t text_id, std::function<void()> on_ok,
                      std::function<void()> on_cancel) {
  const ScopedKeptHeap kept_heap;  // The dialog's texts outlive the screen.
  ShowConfirmation({.title = GetOwnText(title_id),
                    .text = GetOwnText(text_id),
                    .on_ok = std::move(on_ok),
                    .on_cancel = std::move(on_cancel)});
}

const Confirmation& CurrentConfirmation() { return current; }

void ClearConfirmationActions() { current.on_ok = current.on_cancel = ReturnToCurrentPage; }

void FreeConfirmPage() { gConfirmPage = nullptr; }

void OnConfirmOk() { RunCopyOf(current.on_ok); }

void OnConfirmCancel() { RunCopyOf(current.on_cancel); }
