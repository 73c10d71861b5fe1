#include "front_end/hii_text.h"

#include <string>

#include "platform/protocol.h"

namespace {

constexpr size_t kMaxTextLength = 1023;

}  // namespace

EFI_STATUS SetHiiStringAllLanguages(EFI_HII_HANDLE package, uint16_t id, std::u16string_view text) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return EFI_NOT_FOUND;

  size_t size = 0;
  std::string languages;
  const EFI_STATUS status = strings->GetLanguages(strings, package, languages.data(), &size);
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  languages.resize(size);
  if (EFI_ERROR(strings->GetLanguages(strings, package, languages.data(), &size))) {
    return EFI_SUCCESS;
  }

  std::u16string cut(text.substr(0, kMaxTextLength));
  for (std::string_view rest = languages.c_str(); !rest.empty();) {
    const std::string language(rest.substr(0, rest.find(';')));
    rest.remove_prefix(std::min(rest.size(), language.size() + 1));
    if (EFI_ERROR(
            strings->SetString(strings, package, id, language.c_str(), cut.data(), nullptr))) {
      break;
    }
  }
  return EFI_SUCCESS;
}
