#pragma once

struct CONTROL_RECORD;

// Shows the dialog that sets, changes or clears the control's password, and returns. The dialog
// keeps a copy of the record.
void OpenPasswordDialog(const CONTROL_RECORD& control);
