#pragma once

#include "platform/protocols/external_setup_ui.h"

// Null until ConnectExternalSetupUi() has found one.
extern EXTERNAL_SETUP_UI_PROTOCOL* gExternalSetupUi;

// Finds the external setup UI and hands it the driver's data. After a success the caller forwards
// its box or prompt to gExternalSetupUi instead of drawing it.
EFI_STATUS ConnectExternalSetupUi();

inline bool HasExternalSetupUi() { return !EFI_ERROR(ConnectExternalSetupUi()); }
