// The engine as the platform's forms browser.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/hii.h"

// The interface for the driver entry to install: SendForm and BrowserCallback.
extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser2;

// Removes the Form Browser2 protocol of an earlier browser, if there is one.
void UninstallExistingFormBrowser();

// What the SendForm call in progress asks for. There are no handles outside such a call.
extern std::vector<EFI_HII_HANDLE> gSendFormHandles;
extern std::optional<EFI_GUID> gSendFormGuid;
