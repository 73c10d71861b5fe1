#pragma once

#include "platform/device_path.h"

enum class ErrorReporting { kOff, kStatusCodes };

// Starts what the path names, through the Legacy BIOS for a BBS path, with all the events, hooks
// and messages around a boot. In the hand-over flow the platform's fast-boot driver starts it.
EFI_STATUS LaunchBootOption(const DevicePathNode* path, ByteSpan load_options,
                            ErrorReporting reporting);
