#include "setup_core/hii/languages.h"

#include "platform/variable.h"
#include "support/text.h"

std::vector<PLATFORM_LANGUAGE> gLanguageList;

namespace {

constexpr size_t kMaxLanguageCodeLength = 39;

std::string gPlatformLanguageCode;

}  // namespace

const std::string& GetPlatformLanguageCode() {
  if (gPlatformLanguageCode.empty()) {
    if (const auto stored = ReadNvram(u"PlatformLang", kGlobalVariableGuid)) {
      SetPlatformLanguageCode(AsciiFromBytes(*stored));
    }
  }
  return gPlatformLanguageCode;
}

void SetPlatformLanguageCode(std::string_view code) {
  gPlatformLanguageCode = code.substr(0, code.find('\0')).substr(0, kMaxLanguageCodeLength);
}
