// The reference board: what a mainboard's other drivers would supply around the setup driver.
// It is written only against UEFI services, so it runs on the stock firmware and on the simulator.
#pragma once

#include "platform/uefi/services.h"

namespace board {

// Brings the board up, starts the driver out of the flash medium and hands over to its POST.
// Returns only when the flash medium or the driver cannot be loaded.
EFI_STATUS EFIAPI BoardEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// The board's own image, the parent and agent of what it loads and opens. Board code uses this and
// not gImageHandle, which it shares with the driver on the simulator.
EFI_HANDLE BoardImage();

// The vendor of the variables that only the board reads.
inline constexpr EFI_GUID kBoardVariableGuid = "3F6C1B0E-92D4-4E7A-B5C8-7A41D09E62F3"_guid;

}  // namespace board
