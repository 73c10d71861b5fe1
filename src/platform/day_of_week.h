#pragma once

#include <cstddef>

#include "platform/uefi/base.h"

// 0 for Sunday to 6 for Saturday, in the Gregorian calendar.
size_t GetDayOfWeek(const EFI_TIME& time);
