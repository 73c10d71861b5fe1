#include "update_client/transport/random.h"

#include "platform/uefi/services.h"

uint32_t ClockRandom() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  const uint32_t fields = ~uint32_t{now.Hour} << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return fields ^ now.Year << 7 ^ now.Nanosecond;
}
