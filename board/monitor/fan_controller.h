// The model of the smart-fan chip and of the two fans on it.
#pragma once

#include <cstdint>

namespace board {

enum class Fan { kCpu = 1, kChassis = 2 };

// Installs register access, which logs each write, and answers the request for a calibration.
void InstallFanController();

// What the programmed curve makes of the processor's temperature.
int32_t FanRpm(Fan fan, int degrees);

}  // namespace board
