#include "front_end/page_model/modal.h"

#include <utility>

#include "front_end/page_model/show_page.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/timing/deferred_call.h"

bool gDialogOpen = false;

namespace {

bool* innermost_run_ended = nullptr;

void RunModal(bool is_dialog) {
  bool ended = false;
  bool* const outer_run_ended = std::exchange(innermost_run_ended, &ended);
  const bool outer_is_dialog = std::exchange(gDialogOpen, is_dialog);
  const bool outer_is_one_turn = std::exchange(gModalDone, false);

  GetEventLoop().ForgetLeftButton();
  // The end of a nested run ends the toolkit's loop here too, so go back into it. A boot that was
  // asked for ends them all.
  CEventLoop& loop = GetEventLoop();
  while (!ended && !loop.IsUnwinding()) loop.RunModal();

  gModalDone = outer_is_one_turn;
  gDialogOpen = outer_is_dialog;
  innermost_run_ended = outer_run_ended;
}

}  // namespace

void RunModalDialog() { RunModal(true); }

void RunModalPage() { RunModal(false); }

void EndModalRun() {
  if (!innermost_run_ended) return;
  *innermost_run_ended = true;
  GetEventLoop().RequestModalExit();
}

void CloseDialog() {
  if (gDialogOpen) {
    EndModalRun();
  } else {
    ReturnToCurrentPage();
  }
}

void PaintScreen() {
  GetDeferredCallQueue().RunPending();
  GetEventLoop().DispatchNotice(Notice::kRender);
  GetEventLoop().DispatchNotice(Notice::kPresent);
}
