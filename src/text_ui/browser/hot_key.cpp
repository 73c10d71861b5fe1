#include "text_ui/browser/hot_key.h"

EFI_STATUS HOT_KEY_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (!action.key() || !entry_.Matches(*action.key())) return EFI_UNSUPPORTED;
  entry_.handler();
  action.ClearAction();
  return EFI_SUCCESS;
}
