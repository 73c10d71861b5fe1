// What the engine asks of the front end. It also asks while no graphical setup runs.

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/change_log/change_log.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/startup/console_watch.h"
#include "setup_core/data/records.h"
#include "setup_core/host.h"

namespace setup_host {

void BuildPageNode(uint16_t page_index) {
  // A form is built when it is first shown, and RebindPageModel has dropped those that changed.
  if (FindEnginePageNode(page_index)) RemoveEnginePageNodes(page_index);
}

void ShowPage(uint16_t page_index) {
  if (gAdvancedFrame) ShowEnginePage(page_index);
}

void RetirePageNode(const PAGE_RECORD& page) { RemoveEnginePageNodes(page.page_id); }

void RebindPageModel() { ::RebindPageModel(); }

void ConfirmResetRequest() {
  if (gAdvancedFrame) ::ConfirmResetRequest();
}

void ConfirmSubmitRequest() {
  if (gAdvancedFrame) ::ConfirmSubmitRequest();
}

void ConfirmExitRequest() {
  if (gAdvancedFrame) ::ConfirmExitRequest();
}

void ExitCurrentForm() { ::ExitCurrentForm(); }

void NoteDriverValueRefreshed(uint32_t variable_index, size_t offset,
                              std::span<const uint8_t> stored) {
  AdoptRefreshedValue(variable_index, offset, stored);
}

void NoteDriverValueSet(uint32_t variable_index, size_t offset, std::span<const uint8_t> bytes) {
  AdoptDriverSetValue(variable_index, offset, bytes);
}

void NoteDriverValueDropped(uint32_t variable_index, size_t offset,
                            std::span<const uint8_t> bytes) {
  AdoptDriverSetValue(variable_index, offset, bytes);
}

uint64_t CountConsoleWrites() { return ::CountConsoleWrites(); }

}  // namespace setup_host
