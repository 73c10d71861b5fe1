// What the setup pages show of the machine, as opposed to its settings.
#pragma once

#include "board/setup/form_set_driver.h"

namespace board {

// Fills the firmware's information lines and the variables that describe the platform. It runs when
// the setup opens, by which time every device is connected.
void PublishPlatformState(FormSetDriver& pages);

}  // namespace board
