// Stands in for the drivers that talk to the user during POST. The product hardly uses the POST
// service's text dialogs itself, so the switch "post_exerciser" shows each of them once, in the
// platform language, and logs the answers as lines that begin with "exerciser:".
#pragma once

namespace board {

inline constexpr char kPostExerciserSwitch[] = "post_exerciser";

// Call once the driver has started. Prints POST lines at once; the dialogs follow from a timer
// notification as soon as the POST flow is waiting for keys.
void StartPostExerciser();

}  // namespace board
