#include "post_boot/options/platform_languages.h"

#include <algorithm>
#include <utility>

#include "platform/variable.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "support/text.h"

namespace {

std::vector<PLATFORM_LANGUAGE> ReadLanguages(const char16_t* variable) {
  const std::string codes =
      AsciiFromBytes(ReadNvram(variable, kGlobalVariableGuid).value_or(Bytes()));
  std::vector<PLATFORM_LANGUAGE> languages;
  for (size_t start = 0; start < codes.size();) {
    const size_t end = std::min(codes.find(';', start), codes.size());
    if (end > start) languages.emplace_back().code = codes.substr(start, end - start);
    start = end + 1;
  }
  return languages;
}

}  // namespace

void LoadPlatformLanguages() {
  std::vector<PLATFORM_LANGUAGE> languages = ReadLanguages(u"PlatformLangCodes");
  if (languages.empty()) languages = ReadLanguages(u"PlatformLang");
  if (languages.empty()) languages.emplace_back().code = "en-US";

  // The names are set in every language of the list, so that has to be in place first.
  const std::vector<PLATFORM_LANGUAGE> earlier = std::exchange(gLanguageList, std::move(languages));
  for (PLATFORM_LANGUAGE& language : gLanguageList) {
    const auto known = std::ranges::find(earlier, language.code, &PLATFORM_LANGUAGE::code);
    const bool has_id = known != earlier.end() && known->name_id != kNoString;
    language.name =
        GetHiiString(OwnPackage(), StringId::kLanguageName, language.code).value_or(u"");
    language.name_id =
        SetStringInAllLanguages(gEngineHiiHandle, has_id ? known->name_id : 0, language.name);
  }
}
