#pragma once

#include "platform/uefi/base.h"

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;

  intptr_t(EFIAPI* StriColl)(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t*, const char16_t*);
  bool(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* text,
                           const char16_t* pattern);
  void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t*);
  void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t*);
  void(EFIAPI* FatToStr)(EFI_UNICODE_COLLATION_PROTOCOL*, size_t fat_size, const char* fat,
                         char16_t* text);
  bool(EFIAPI* StrToFat)(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* text, size_t fat_size,
                         char* fat);
  const char* SupportedLanguages;
};

// The first edition has the same layout and lists three-letter language codes.
inline constexpr EFI_GUID kUnicodeCollation1ProtocolGuid =
    "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
