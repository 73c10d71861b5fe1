#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/uefi/hii.h"
#include "support/bytes.h"

namespace sim {

// One language of a package list.
struct StringPackage {
  // Understands the UCS-2 blocks, which are all that the project's tools write.
  static std::optional<StringPackage> Parse(ConstByteSpan package);
  Bytes Serialise() const;

  std::string language;
  std::map<EFI_STRING_ID, std::u16string> strings;
  EFI_STRING_ID last_id = 0;
};

struct PackageList {
  static std::optional<PackageList> Parse(const EFI_HII_PACKAGE_LIST_HEADER& header);
  Bytes Serialise() const;

  // Each package of a type, with its header.
  std::vector<Bytes> PackagesOf(uint8_t type) const;
  std::vector<Bytes> AllPackages() const { return PackagesOf(EFI_HII_PACKAGE_TYPE_ALL); }

  StringPackage* FindLanguage(std::string_view language);

  EFI_GUID guid{};
  EFI_HANDLE driver = nullptr;
  std::vector<Bytes> others;
  std::vector<StringPackage> languages;
};

uint8_t PackageType(ConstByteSpan package);
Bytes MakePackage(uint8_t type, ConstByteSpan body);

}  // namespace sim
