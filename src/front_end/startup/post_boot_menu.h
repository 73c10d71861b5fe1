#pragma once

#include "platform/uefi/base.h"

// The boot menu that POST asks for. Returns when "Enter Setup" is chosen, or when nothing boots;
// EFI_OUT_OF_RESOURCES when a boot returned and the setup's screen could not be made again.
EFI_STATUS ShowGraphicalBootMenu();
