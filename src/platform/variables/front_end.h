// The variables that the graphical setup keeps for itself.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr EFI_GUID kFrontEndVariableGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// The changes of the last save: UTF-16 lines, each with its terminator. The first is the time.
inline constexpr char16_t kChangeLogName[] = u"BiosEventLog";

// The favourites: MyFavEntry records without a header.
inline constexpr char16_t kFavouritesName[] = u"MyFav";

// Names a control of the board's main form set.
struct MyFavEntry {
  uint16_t opcode_count;
  uint16_t favourite_key;
  uint16_t form_id;

  bool operator==(const MyFavEntry&) const = default;
};
static_assert(sizeof(MyFavEntry) == 6);

// One byte: 1 after "Delete All", which keeps the default favourites from coming back.
inline constexpr char16_t kFavouritesDeletedName[] = u"CheckFavDelAll";

// One byte; absent or 1 while the board is in the factory's test mode. Nothing here writes it.
inline constexpr char16_t kFactoryModeName[] = u"FTMActiveFlag";

// The start page's panels from left to right: five 16-bit numbers, 5 to 9.
inline constexpr char16_t kPanelOrderName[] = u"FPLayoutOrder";
inline constexpr EFI_GUID kPanelOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
