// Status codes and debug text. Both go to the status-code protocol, and nowhere without it.
#pragma once

#include "platform/format.h"
#include "platform/uefi/status_code.h"

void ReportStatusCode(uint32_t type, uint32_t value);

// Sends the text as an EFI_DEBUG_CODE with string data. The caller supplies the line end.
void DebugWrite(const std::string& text);

template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments) {
  DebugWrite(Format(format, arguments...));
}
