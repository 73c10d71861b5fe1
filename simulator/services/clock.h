#pragma once

#include "simulator/core/processor.h"

namespace sim {

// The battery-backed clock and its alarm. It starts at 2026-03-14 09:26:53 and runs on virtual
// time.
class Clock : public SingleInstance<Clock> {
 public:
  explicit Clock(EFI_RUNTIME_SERVICES& table);

  EFI_TIME Now() const;

  // Refuses a date or time that does not exist.
  EFI_STATUS Set(const EFI_TIME* time);

 private:
  EFI_STATUS Read(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities);
  EFI_STATUS ReadAlarm(bool* enabled, bool* pending, EFI_TIME* time);
  EFI_STATUS SetAlarm(bool enable, const EFI_TIME* time);

  Duration at_virtual_zero_{};  // Since 1970.
  EFI_TIME alarm_;
  bool alarm_enabled_ = false;
};

}  // namespace sim
