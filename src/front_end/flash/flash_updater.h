// The firmware updater: its page, the choice of a method, and the way from an image to the reset.
#pragma once

#include "platform/uefi/base.h"
#include "support/bytes.h"

// Makes the updater the current page, and returns. Its status is that of clearing the request to
// enter it.
EFI_STATUS RunFlashUpdater();

// Asks first. Where the machine has started into the updater, leaving it resets.
void LeaveFlashUpdater();
void OnFlashExitButton();
// Esc on the updater page.
void OnFlashPageKey();

// Makes the updater's internet button read online or offline.
void ShowInternetLinkState(bool online);

// Checks a downloaded image as if it were a chosen file, asks, flashes it and resets. Returns,
// after saying why, when the image is refused or the flash fails, and when the user declines.
// `on_accepted` runs between the checks and the question.
void FlashDownloadedImage(ByteSpan image, void (*on_accepted)());

// The buttons of the method page. A method starts on its second press, or on Next.
void OnMethodStorageButton();
void OnMethodInternetButton();
void OnMethodNextButton();
