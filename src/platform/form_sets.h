// The board's form sets and forms that the driver treats specially.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"

// The board's main form set, whose forms below are the menus of the setup.
inline constexpr EFI_GUID kSetupFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

namespace form_id {
inline constexpr uint16_t kSection = 10001;  // Its references lead to the menus.
inline constexpr uint16_t kFavourites = 10003;
inline constexpr uint16_t kStart = 10004;
inline constexpr uint16_t kNeverShown = 10005;
inline constexpr uint16_t kTweaker = 10009;
inline constexpr uint16_t kAdvanced = 10010;
inline constexpr uint16_t kMonitor = 10013;
inline constexpr uint16_t kBoot = 10015;
inline constexpr uint16_t kTool = 10017;
inline constexpr uint16_t kExit = 10018;
inline constexpr uint16_t kReserved = 10019;  // No form of this board; hidden should one have it.
inline constexpr uint16_t kSmallPrint = 10075;
inline constexpr uint16_t kMemoryTimings = 10393;

// The menus, in the order of the menu bar.
inline constexpr uint16_t kMenus[] = {kFavourites, kStart, kTweaker, kAdvanced,
                                      kMonitor,    kBoot,  kTool,    kExit};
}  // namespace form_id
