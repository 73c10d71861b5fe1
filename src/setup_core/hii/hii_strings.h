// Reading, changing and adding the strings of HII packages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/hii.h"

// The driver's own package list; set by the driver entry.
extern EFI_HII_HANDLE gEngineHiiHandle;

// Stands for gEngineHiiHandle in the functions below.
inline EFI_HII_HANDLE OwnPackage() { return reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0}); }

inline constexpr uint16_t kNoString = 0xFFFF;

// The string in `language`, by default the platform language. A string that is not translated
// comes in the platform language, in "en-US" or in any language that has it.
std::optional<std::u16string> GetHiiString(EFI_HII_HANDLE handle, uint16_t id,
                                           std::string_view language = {});

// GetHiiString() for callers that show a missing string as an empty one.
std::u16string GetHiiText(EFI_HII_HANDLE handle, uint16_t id);
std::u16string GetOwnText(uint16_t id);

// Fetches into `buffer`, whose memory is used again; works without "PlatformLang" too.
EFI_STATUS GetHiiStringBuffer(EFI_HII_HANDLE handle, uint16_t id, std::u16string& buffer);

// Sets a string in the package's language that is closest to `language`; id 0 adds a new one.
// Returns its id, or kNoString on failure.
uint16_t SetHiiString(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                      std::u16string_view text);

// Adds a string that reads the same in every platform language. Returns its id or kNoString.
uint16_t AddStringInAllLanguages(EFI_HII_HANDLE handle, std::u16string_view text);

// Sets a string, or with id 0 adds one, in every platform language. Returns its id.
uint16_t SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text);
