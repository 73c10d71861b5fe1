// Which drive is on which of the board's sockets: six SATA ports, then the M.2 socket.
#pragma once

#include <string>

inline constexpr size_t kDriveLineCount = 7;

void BuildDriveList();

// "SATA6G_1: " and the drive's model and size, with colour escapes.
const std::u16string& GetDriveListEntry(size_t line);
