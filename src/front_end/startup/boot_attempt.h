#pragma once

#include <functional>

#include "platform/uefi/base.h"

// Boots `boot` from the setup, and then hands its status to `then` on the page that the setup
// returns to. While the setup's event loop runs, this only asks for the boot and unwinds the loop:
// the boot runs once every handler and modal loop has returned, from RunAskedBoot at the top of
// the front end. Before the loop runs (the POST's boot menu) it boots at once.
//
// Around the boot the pointer is let go, everything that shows the setup is taken down (from the
// start page, the advanced frame or the easy-mode page the setup's own pages too) and the console's
// own input and output are in the system table. If the boot returns, all of that is put back and
// the current page is shown again, its focus and all. Returns false only where it booted at once
// and the setup could not be shown again.
bool BootFromSetup(std::function<EFI_STATUS()> boot,
                   std::function<void(EFI_STATUS)> then = nullptr);

// What RunAskedBoot found.
enum class AskedBootResult : uint8_t {
  kNone,        // No boot was asked for.
  kReturned,    // The boot returned and the setup is shown again.
  kScreenLost,  // The boot returned, and the setup's screen could not be made again.
};

// For the top of the front end, once the event loop has returned: runs the boot that was asked
// for, if any.
AskedBootResult RunAskedBoot();
