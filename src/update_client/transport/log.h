#pragma once

#include "platform/debug.h"
#include "support/bytes.h"

// Logs `message`, which may have one %r, when `status` is an error, and tells whether it is.
inline bool LogFailure(EFI_STATUS status, const char* message) {
  if (EFI_ERROR(status)) DebugPrint(message, status);
  return EFI_ERROR(status);
}

// One line: the label and each byte in hexadecimal.
inline void LogBytes(std::string label, ConstByteSpan bytes) {
  for (const uint8_t byte : bytes) label += Format("%x ", byte);
  DebugWrite(label + '\n');
}
