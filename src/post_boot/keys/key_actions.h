// What keys and pointer clicks mean to the dialogs and the toolkit.
#pragma once

#include "platform/protocols/key_code.h"
#include "support/key_action.h"

struct CLICK_RECORD;

KeyAction MapKeyToAction(KEY_CODE_DATA key);
KeyAction MapMouseToAction(const CLICK_RECORD* click);
