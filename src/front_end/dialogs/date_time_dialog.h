#pragma once

// Shows the dialog that sets the system's date and time, and returns.
void OpenDateTimeDialog();

// Its Save button.
void SaveDateTime();
