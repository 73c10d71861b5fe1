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

// An edit box refused a number. Shows the "Invalid Input Range" box and then the current page
// again, focused on the field whose callback user this is.
void ReportInvalidNumber(void* callback_user);

// Whether Enter in the password field with this callback user (which may be null) is to be reported
// with the typed text, as it is for the PPPoE password.
bool WantsPasswordOnEnter(void* callback_user);

// A text area took back a character that needed a tenth line. Shows the warning on the confirmation
// page.
void WarnOfLineLimit();

// The on-screen keyboard's window had to start a picture from blank. Has the page's state picture
// shown again.
void RefreshStatePicture();

}  // namespace toolkit_host
