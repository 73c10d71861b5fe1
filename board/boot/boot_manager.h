// The first and the last steps of the board's start.
#pragma once

#include <string_view>

#include "platform/uefi/base.h"

namespace board {

void ConnectAllDevices();

// Logs, whenever an image is about to start, the free memory and its two largest runs. Watched
// after the flash medium's, so that what that gives back is counted.
void WatchFreeMemoryAtImageStart();

// With the switch "<switch_name>=NAME", runs \NAME.efi from the first volume that has it.
void RunTestProgram(std::string_view switch_name);

// Hands over to the driver's POST. When that finds nothing to boot, a key restarts the machine.
void RunPost();

// Tells the user and the log why the board cannot start, and returns `status`.
EFI_STATUS ReportStartFailure(std::u16string_view what, EFI_STATUS status);

}  // namespace board
