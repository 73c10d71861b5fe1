// What an EFI image does before its entry function. cmake/image_start.cpp.in calls it.
#pragma once

#include "platform/uefi/services.h"

// Binds the firmware's services, logs where the image lies (which is what maps a crash address to a
// source line) and runs the constructors. Destructors of globals never run.
void PrepareImage(const char* name, EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
