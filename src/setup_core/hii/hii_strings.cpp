#include "setup_core/hii/hii_strings.h"

#include <algorithm>

#include "platform/heap_places.h"
#include "platform/pool.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/languages.h"
#include "support/text.h"

EFI_HII_HANDLE gEngineHiiHandle;

namespace {

constexpr std::string_view kFallbackLanguage = "en-US";

// First guesses, which save asking for the size in most cases.
constexpr size_t kUsualStringLength = 128;
constexpr size_t kUsualLanguageListSize = 128;

// One package list's strings.
class StringPackage {
 public:
  explicit StringPackage(EFI_HII_HANDLE handle)
      : handle_(handle == OwnPackage() ? gEngineHiiHandle : handle),
        usable_(handle_ && !EFI_ERROR(LocateHiiProtocols())) {}

  // The languages for people to read; keyword languages ("x-...") are left out.
  std::vector<std::string> Languages() const {
    std::vector<std::string> languages;
    const std::string list = LanguageList();
    for (size_t start = 0; start < list.size();) {
      const size_t end = std::min(list.find(';', start), list.size());
      const std::string_view language = std::string_view(list).substr(start, end - start);
      if (!language.empty() && !language.starts_with("x-")) languages.emplace_back(language);
      start = end + 1;
    }
    return languages;
  }

  // Those, with the best match for `wanted` first.
  std::vector<std::string> LanguagesFor(std::string_view wanted) const {
    std::vector<std::string> languages = Languages();
    auto rest = languages.begin();
    const auto prefer = [&](auto matches) {
      for (auto language = rest; language != languages.end(); ++language) {
        if (matches(*language)) std::rotate(rest++, language, language + 1);
      }
    };
    for (const std::string_view code :
         {wanted, std::string_view(GetPlatformLanguageCode()), kFallbackLanguage}) {
      prefer([&](std::string_view language) { return EqualsIgnoringCase(language, code); });
      prefer([&](std::string_view language) {
        return EqualsIgnoringCase(PrimaryTag(language), PrimaryTag(code));
      });
    }
    return languages;
  }

  EFI_STATUS Get(uint16_t id, std::string_view wanted, std::u16string& text) const {
    if (!usable_ || id == 0 || id == kNoString) return EFI_NOT_FOUND;
    EFI_STATUS status = GetExactly(id, std::string(wanted), text);
    if (!EFI_ERROR(status)) return status;
    for (const std::string& language : LanguagesFor(wanted)) {
      status = GetExactly(id, language, text);
      if (!EFI_ERROR(status)) break;
    }
    return status;
  }

  // Id 0 adds a string. Returns the id, or kNoString.
  uint16_t Put(uint16_t id, const std::string& language, const std::u16string& text) const {
    const EFI_STATUS status =
        id == 0 ? gHiiString->NewString(gHiiString, handle_, &id, language.c_str(), nullptr,
                                        text.c_str(), nullptr)
                : gHiiString->SetString(gHiiString, handle_, id, language.c_str(), text.c_str(),
                                        nullptr);
    return EFI_ERROR(status) ? kNoString : id;
  }

 private:
  static std::string_view PrimaryTag(std::string_view language) {
    return language.substr(0, language.find('-'));
  }

  std::string LanguageList() const {
    if (!usable_) return {};
    std::string list(kUsualLanguageListSize, '\0');
    size_t size = list.size();
    EFI_STATUS status = gHiiString->GetLanguages(gHiiString, handle_, list.data(), &size);
    if (status == EFI_BUFFER_TOO_SMALL) {
      list.resize(size);
      status = gHiiString->GetLanguages(gHiiString, handle_, list.data(), &size);
    }
    return EFI_ERROR(status) ? "" : list.c_str();
  }

  EFI_STATUS GetExactly(uint16_t id, const std::string& language, std::u16string& text) const {
    size_t size = kUsualStringLength * sizeof(char16_t);
    const auto fetch = [&] {
      text.assign(size / sizeof(char16_t), u'\0');
      return gHiiString->GetString(gHiiString, language.c_str(), handle_, id, text.data(), &size,
                                   nullptr);
    };
    EFI_STATUS status = fetch();
    if (status == EFI_BUFFER_TOO_SMALL) status = HasRoomFor(size) ? fetch() : EFI_OUT_OF_RESOURCES;
    text.resize(EFI_ERROR(status) ? 0 : std::u16string_view(text.c_str()).size());
    return status;
  }

  const EFI_HII_HANDLE handle_;
  const bool usable_;
};

uint16_t AddToAll(const StringPackage& package, const std::u16string& text) {
  const std::vector<std::string> languages = package.Languages();
  if (languages.empty()) return kNoString;
  const uint16_t first_id = package.Put(0, languages.front(), text);
  if (first_id == kNoString) return kNoString;

  uint16_t id = first_id;
  for (size_t i = 1; i < languages.size(); ++i) {
    if (package.Put(id, languages[i], text) != kNoString) continue;
    // This language does not have the id. Take one of its own, and redo the earlier languages.
    id = package.Put(0, languages[i], text);
    if (id == kNoString) return first_id;
    for (size_t earlier = 0; earlier < i; ++earlier) package.Put(id, languages[earlier], text);
  }
  return id;
}

}  // namespace

std::optional<std::u16string> GetHiiString(EFI_HII_HANDLE handle, uint16_t id,
                                           std::string_view language) {
  const ScopedKeptHeap kept_heap;  // Nodes and the engine's tables keep texts.
  if (language.empty()) language = GetPlatformLanguageCode();
  std::u16string text;
  if (language.empty() || EFI_ERROR(StringPackage(handle).Get(id, language, text))) {
    return std::nullopt;
  }
  text.shrink_to_fit();
  return text;
}

std::u16string GetHiiText(EFI_HII_HANDLE handle, uint16_t id) {
  return GetHiiString(handle, id).value_or(u"");
}

std::u16string GetOwnText(uint16_t id) { return GetHiiText(OwnPackage(), id); }

EFI_STATUS GetHiiStringBuffer(EFI_HII_HANDLE handle, uint16_t id, std::u16string& buffer) {
  buffer.clear();
  const std::string& language = GetPlatformLanguageCode();
  return StringPackage(handle).Get(id, language.empty() ? kFallbackLanguage : language, buffer);
}

uint16_t SetHiiString(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                      std::u16string_view text) {
  const StringPackage package(handle);
  const std::vector<std::string> languages = package.LanguagesFor(language);
  if (languages.empty()) return kNoString;
  return package.Put(id, languages.front(), std::u16string(text));
}

uint16_t AddStringInAllLanguages(EFI_HII_HANDLE handle, std::u16string_view text) {
  std::u16string copy(text);
  const uint16_t id = AddToAll(StringPackage(handle), copy);
  // Passwords travel to their drivers this way.
  WipeMemory(copy.data(), copy.size() * sizeof(char16_t));
  return id;
}

uint16_t SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text) {
  if (id == 0) return AddStringInAllLanguages(handle, text);
  const StringPackage package(handle);
  const std::u16string copy(text);
  for (const std::string& language : package.Languages()) package.Put(id, language, copy);
  return id;
}
