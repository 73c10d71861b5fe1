#pragma once

#include "platform/protocols/key_code.h"
#include "support/key_action.h"

// What a key means to the dialogs and the toolkit.
KeyAction MapKeyToAction(KEY_CODE_DATA key);
