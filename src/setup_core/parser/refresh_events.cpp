#include "setup_core/parser/refresh_events.h"

#include <vector>

#include "platform/event.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"

namespace {

struct REFRESH_EVENT_ENTRY {
  EFI_HII_HANDLE hii_handle;
  ScopedEvent event;
};

std::vector<REFRESH_EVENT_ENTRY> gRefreshEvents;

// The context is the question's opcode, which, unlike its record, never moves.
void EFIAPI OnRefreshEvent(EFI_EVENT, void* opcode) {
  ForEachBoundControl([opcode](const CONTROL_RECORD& control) {
    if (control.opcode != opcode) return;
    RefreshControlValue(control);
    if (!control.is_interactive()) return;
    SaveOldQuestionValue(&control);
    InvokeRefreshCallback(control, control.question_id);
  });
}

}  // namespace

EFI_STATUS CreateRefreshEvent(const CONTROL_RECORD& control) {
  const IfrOp* id = control.opcode ? FindInScope(control.opcode, EFI_IFR_REFRESH_ID_OP) : nullptr;
  if (!id) return EFI_UNSUPPORTED;
  ScopedEvent event = ScopedEvent::OnGroup(IfrField<EFI_GUID>(id, ifr_offset::kOperand),
                                           OnRefreshEvent, control.opcode);
  if (!event) return EFI_UNSUPPORTED;
  gRefreshEvents.push_back({control.hii_handle, std::move(event)});
  return EFI_SUCCESS;
}

void CloseRefreshEvents(EFI_HII_HANDLE handle) {
  std::erase_if(gRefreshEvents, [handle](const auto& entry) { return entry.hii_handle == handle; });
}

void CloseAllRefreshEvents() { gRefreshEvents.clear(); }

ScopedTpl HoldRefreshEvents() { return ScopedTpl(std::max<EFI_TPL>(CurrentTpl(), TPL_CALLBACK)); }
