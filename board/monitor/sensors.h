#pragma once

namespace board {

// Modelled temperatures, voltages and fan speeds, for the setup and for the rows of the Monitor
// page. The setup pages must be installed.
void InstallSensors();

}  // namespace board
