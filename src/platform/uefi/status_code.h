// Progress codes, error codes and debug text.
#pragma once

#include "platform/uefi/base.h"

inline constexpr uint32_t EFI_PROGRESS_CODE = 0x01;
inline constexpr uint32_t EFI_ERROR_CODE = 0x02;
inline constexpr uint32_t EFI_DEBUG_CODE = 0x03;
inline constexpr uint32_t EFI_STATUS_CODE_TYPE_MASK = 0xFF;
inline constexpr uint32_t EFI_ERROR_MINOR = 0x40000000;
inline constexpr uint32_t EFI_ERROR_MAJOR = 0x80000000;

// `Size` bytes of the format that `Type` names follow, `HeaderSize` bytes from the start.
struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

enum EFI_STRING_TYPE : uint32_t { EfiStringAscii, EfiStringUnicode, EfiStringToken };

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

  EFI_STATUS_CODE_DATA DataHeader;
  EFI_STRING_TYPE StringType;
  const char* Ascii;
};

using EFI_REPORT_STATUS_CODE = EFI_STATUS(EFIAPI*)(uint32_t type, uint32_t value, uint32_t instance,
                                                   const EFI_GUID* caller,
                                                   const EFI_STATUS_CODE_DATA* data);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_REPORT_STATUS_CODE ReportStatusCode;
};

// The router behind the protocol above, at which listeners register.
struct EFI_RSC_HANDLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

  EFI_STATUS(EFIAPI* Register)(EFI_REPORT_STATUS_CODE listener, EFI_TPL);
  EFI_STATUS(EFIAPI* Unregister)(EFI_REPORT_STATUS_CODE listener);
};
