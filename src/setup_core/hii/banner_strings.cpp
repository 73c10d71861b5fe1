#include "setup_core/hii/banner_strings.h"

#include "platform/format.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"

namespace {

// The lines print these in hexadecimal, so the digits here are the digits on the screen.
constexpr unsigned kMajorVersion = 0x2;
constexpr unsigned kMinorVersion = 0x17;
constexpr unsigned kBuildNumber = 0x1246;
constexpr unsigned kBuildYear = 0x2018;

template <typename... Numbers>
bool FillString(uint16_t id, std::string_view language, Numbers... numbers) {
  const std::optional<std::u16string> format = GetHiiString(OwnPackage(), id, language);
  if (format) SetHiiString(OwnPackage(), id, language, Format(*format, numbers...));
  return format.has_value();
}

}  // namespace

void FillBuildYearStrings() {
  for (const PLATFORM_LANGUAGE& language : gLanguageList) {
    if (!FillString(StringId::kVersionLine, language.code, kMajorVersion, kMinorVersion,
                    kBuildNumber, kBuildYear) ||
        !FillString(StringId::kSignOn, language.code, kBuildYear)) {
      return;
    }
  }
}
