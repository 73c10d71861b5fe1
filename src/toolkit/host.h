#pragma once

#include "platform/protocols/key_code.h"
#include "support/key_action.h"

// Everything that the toolkit needs from the application above it. The front end defines these.
namespace toolkit_host {

// Raises the key-to-action hook.
KeyAction MapKeyToAction(const KEY_CODE_DATA& key);

// Called once in each turn of the main loop, but not of a modal one: shows the page again when a
// refresh was asked for, then works off the engine's queue of form-package changes.
void ServePendingWork();

}  // namespace toolkit_host
