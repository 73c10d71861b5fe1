// The text UI's side of the engine's seam.

#include "setup_core/host.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/dialogs/settings_not_saved.h"
#include "text_ui/engine_messages.h"

namespace setup_host {

const ENGINE_MESSAGE& GetQueryMessage(Query query) {
  return gEngineMessages[static_cast<size_t>(query)];
}

bool Confirm(const ENGINE_MESSAGE& question) {
  return ShowQueryBox(question, kPostBoxYesNo) == kPostBoxFirstButton;
}

void ShowSettingsNotSaved(std::span<const UnsavedVariable> unsaved) {
  ::ShowSettingsNotSaved(unsaved);
}

}  // namespace setup_host
