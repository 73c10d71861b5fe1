#include "setup_core/actions/callback_context.h"

bool gInConfigAccess;
bool gInFormCallback;
CallbackContext gCallbackContext;
