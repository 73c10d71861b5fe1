// The platform's languages and the one in which texts are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PLATFORM_LANGUAGE {
  std::string code;      // For example "en-US".
  std::u16string name;   // The language's own name for itself.
  uint16_t name_id = 0;  // That name as a string of the driver's package.
};

// Filled by the POST flow.
extern std::vector<PLATFORM_LANGUAGE> gLanguageList;

// The language of GetHiiString(). It is read from "PlatformLang" when first needed, and is empty
// while that variable does not exist.
const std::string& GetPlatformLanguageCode();

// Switches the language of GetHiiString(). The code ends at its first zero, if it has one.
// "PlatformLang" is not written: that is setup variable 1.
void SetPlatformLanguageCode(std::string_view code);
