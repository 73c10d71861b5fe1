#pragma once

namespace board {

// Keeps one boot option for each volume that has the default loader. A new one goes last in the
// boot order; one that the board made earlier is removed when its volume has gone. Every other
// option, and the order and state of those that stay, is the user's and is left alone.
void RefreshDriveBootOptions();

}  // namespace board
