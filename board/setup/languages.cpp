#include "board/setup/languages.h"

#include <string>

#include "platform/variable.h"
#include "support/text.h"

namespace board {
namespace {

constexpr char kLanguages[] = "en-US;de-DE;es-ES;fr-FR;pt-BR;ru-RU;ja-JP;ko-KR;zh-CN";
constexpr char kDefaultLanguage[] = "en-US";

bool IsOffered(const std::string& tag) {
  return (';' + std::string(kLanguages) + ';').find(';' + tag + ';') != std::string::npos;
}

}  // namespace

void PublishLanguages() {
  WriteNvram(u"PlatformLangCodes", kGlobalVariableGuid, kVolatileRuntimeVariable,
             BytesOf(kLanguages));
  const auto chosen = ReadNvram(u"PlatformLang", kGlobalVariableGuid);
  if (chosen && IsOffered(AsciiFromBytes(*chosen))) return;
  WriteNvram(u"PlatformLang", kGlobalVariableGuid, kStoredRuntimeVariable,
             BytesOf(kDefaultLanguage));
}

}  // namespace board
