// Writes a fan's curve into the hardware monitor's smart-fan registers.
#pragma once

#include "platform/protocols/fan_record.h"
#include "platform/protocols/hardware_monitor.h"

// An unknown profile writes nothing. `fan_off` lets the fan stop below a manual curve.
void ProgramCpuFanProfile(const HwmAccessProtocol& chip, const FanRecord& record,
                          FanProfile profile);
void ProgramChassisFanProfile(const HwmAccessProtocol& chip, const FanRecord& record,
                              FanProfile profile, bool fan_off);

// A rise of `duty` over `degrees`, in eighths of a step for each degree. Without a rise in
// temperature, the steepest slope that the chip has.
int FanSlopeByte(int duty, int degrees);
