// The debug log: debug.log in the state folder.
#pragma once

#include <string_view>

#include "platform/format.h"

namespace board {

// Writes the text in one piece, whatever callbacks fall due.
void WriteLog(std::string_view text);

// Writes one line.
template <typename... Arguments>
void Log(std::string_view format, const Arguments&... arguments) {
  WriteLog(Format(format, arguments...) + '\n');
}

// Logs the status codes and the debug text of other drivers.
void InstallStatusCodeListener();

}  // namespace board
