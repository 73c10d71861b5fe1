// The scalar types, GUIDs and status codes that every UEFI interface is written in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/guid.h"

#define EFIAPI __attribute__((ms_abi))

using EFI_STATUS = uint64_t;
using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = size_t;
using EFI_LBA = uint64_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;

inline constexpr EFI_STATUS kEfiErrorBit = 1ULL << 63;
constexpr bool EFI_ERROR(EFI_STATUS status) { return (status & kEfiErrorBit) != 0; }

inline constexpr EFI_STATUS EFI_SUCCESS = 0;
inline constexpr EFI_STATUS EFI_LOAD_ERROR = kEfiErrorBit | 1;
inline constexpr EFI_STATUS EFI_INVALID_PARAMETER = kEfiErrorBit | 2;
inline constexpr EFI_STATUS EFI_UNSUPPORTED = kEfiErrorBit | 3;
inline constexpr EFI_STATUS EFI_BAD_BUFFER_SIZE = kEfiErrorBit | 4;
inline constexpr EFI_STATUS EFI_BUFFER_TOO_SMALL = kEfiErrorBit | 5;
inline constexpr EFI_STATUS EFI_NOT_READY = kEfiErrorBit | 6;
inline constexpr EFI_STATUS EFI_DEVICE_ERROR = kEfiErrorBit | 7;
inline constexpr EFI_STATUS EFI_WRITE_PROTECTED = kEfiErrorBit | 8;
inline constexpr EFI_STATUS EFI_OUT_OF_RESOURCES = kEfiErrorBit | 9;
inline constexpr EFI_STATUS EFI_VOLUME_CORRUPTED = kEfiErrorBit | 10;
inline constexpr EFI_STATUS EFI_VOLUME_FULL = kEfiErrorBit | 11;
inline constexpr EFI_STATUS EFI_NO_MEDIA = kEfiErrorBit | 12;
inline constexpr EFI_STATUS EFI_MEDIA_CHANGED = kEfiErrorBit | 13;
inline constexpr EFI_STATUS EFI_NOT_FOUND = kEfiErrorBit | 14;
inline constexpr EFI_STATUS EFI_ACCESS_DENIED = kEfiErrorBit | 15;
inline constexpr EFI_STATUS EFI_NO_RESPONSE = kEfiErrorBit | 16;
inline constexpr EFI_STATUS EFI_NO_MAPPING = kEfiErrorBit | 17;
inline constexpr EFI_STATUS EFI_TIMEOUT = kEfiErrorBit | 18;
inline constexpr EFI_STATUS EFI_NOT_STARTED = kEfiErrorBit | 19;
inline constexpr EFI_STATUS EFI_ALREADY_STARTED = kEfiErrorBit | 20;
inline constexpr EFI_STATUS EFI_ABORTED = kEfiErrorBit | 21;
inline constexpr EFI_STATUS EFI_ICMP_ERROR = kEfiErrorBit | 22;
inline constexpr EFI_STATUS EFI_TFTP_ERROR = kEfiErrorBit | 23;
inline constexpr EFI_STATUS EFI_PROTOCOL_ERROR = kEfiErrorBit | 24;
inline constexpr EFI_STATUS EFI_INCOMPATIBLE_VERSION = kEfiErrorBit | 25;
inline constexpr EFI_STATUS EFI_SECURITY_VIOLATION = kEfiErrorBit | 26;
inline constexpr EFI_STATUS EFI_CRC_ERROR = kEfiErrorBit | 27;
inline constexpr EFI_STATUS EFI_END_OF_MEDIA = kEfiErrorBit | 28;
inline constexpr EFI_STATUS EFI_END_OF_FILE = kEfiErrorBit | 31;
inline constexpr EFI_STATUS EFI_INVALID_LANGUAGE = kEfiErrorBit | 32;
inline constexpr EFI_STATUS EFI_COMPROMISED_DATA = kEfiErrorBit | 33;
inline constexpr EFI_STATUS EFI_IP_ADDRESS_CONFLICT = kEfiErrorBit | 34;
inline constexpr EFI_STATUS EFI_HTTP_ERROR = kEfiErrorBit | 35;

inline constexpr EFI_STATUS EFI_WARN_UNKNOWN_GLYPH = 1;
inline constexpr EFI_STATUS EFI_WARN_DELETE_FAILURE = 2;
inline constexpr EFI_STATUS EFI_WARN_WRITE_FAILURE = 3;
inline constexpr EFI_STATUS EFI_WARN_BUFFER_TOO_SMALL = 4;
inline constexpr EFI_STATUS EFI_WARN_STALE_DATA = 5;
inline constexpr EFI_STATUS EFI_WARN_FILE_SYSTEM = 6;
inline constexpr EFI_STATUS EFI_WARN_RESET_REQUIRED = 7;

struct EFI_TIME {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

struct EFI_TABLE_HEADER {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t CRC32;
  uint32_t Reserved;
};

struct EFI_DEVICE_PATH_PROTOCOL;
struct EFI_SYSTEM_TABLE;
