// Events that other drivers listen for with protocol notifications.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID kBeforeSaveEvent = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr EFI_GUID kAfterSaveEvent = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr EFI_GUID kBootOrderChangedEvent = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr EFI_GUID kChangesDiscardedEvent = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID kDefaultsLoadedEvent = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Installs a null interface under the GUID on a new handle, and takes it off again.
EFI_STATUS SignalNamedEvent(const EFI_GUID& event);
