// The platform's pointer, as the event loop reads it.
#pragma once

#include "platform/protocols/platform_pointer.h"

// Null while the setup does not run.
extern PLATFORM_POINTER_PROTOCOL* gPlatformPointer;

// Sets the pointer up for a screen of this size and hands it to the event loop. False when the
// platform has none.
bool OpenPointerDevice(int screen_width, int screen_height);
void ClosePointerDevice();

// Around a boot, whose loader may want the devices for itself.
void SuspendPointerDevice();
void ResumePointerDevice();

// Timed refreshes wait while it is.
bool IsPointerBusy();
