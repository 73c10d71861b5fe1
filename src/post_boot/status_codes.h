// The progress and error codes that POST and the setup report.
#pragma once

#include <cstdint>

#include "platform/debug.h"

enum class PostProgress : uint32_t {
  kEnteringSetup = 0x03050007,
  kReadyToBoot = 0x03051001,
  kPasswordPrompt = 0x03051006,
};

enum class PostError : uint32_t {
  kInvalidPassword = 0x03051001,
  kBootOptionNotLoaded = 0x03051002,
  kBootOptionFailed = 0x03051003,
  kInvalidHddPassword = 0x03051004,
};

inline void Report(PostProgress code) {
  ReportStatusCode(EFI_PROGRESS_CODE, static_cast<uint32_t>(code));
}

inline void Report(PostError code) {
  ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, static_cast<uint32_t>(code));
}
