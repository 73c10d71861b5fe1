#pragma once

namespace board {

// Shows the machine's SATA drives a second time, for information only, where this board would have
// them: on the chipset's controller, in the order of the sockets.
void InstallSataSockets();

}  // namespace board
