#pragma once

struct CONTROL_RECORD;

// Lets the user set, change or clear the control's password, and waits until that is done or given
// up. A drive takes its password at once; any other is stored by the next save.
void OpenPasswordDialog(const CONTROL_RECORD& control);
