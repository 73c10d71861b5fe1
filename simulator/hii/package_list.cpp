#include "simulator/hii/package_list.h"

#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"

namespace sim {

uint8_t PackageType(ConstByteSpan package) {
  return ByteReader(package).Read<EFI_HII_PACKAGE_HEADER>().Type;
}

Bytes MakePackage(uint8_t type, ConstByteSpan body) {
  const auto length = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
  return ByteWriter().Write(EFI_HII_PACKAGE_HEADER{length, type}).Append(body).Take();
}

std::optional<StringPackage> StringPackage::Parse(ConstByteSpan package) {
  ByteReader in(package);
  const auto header = in.Read<EFI_HII_STRING_PACKAGE_HDR>();
  StringPackage parsed{in.Asciiz()};
  in.Seek(header.StringInfoOffset);
  while (const uint8_t block = in.U8()) {
    if (block == EFI_HII_SIBT_STRING_UCS2 || block == EFI_HII_SIBT_STRINGS_UCS2) {
      for (int count = block == EFI_HII_SIBT_STRINGS_UCS2 ? in.Le16() : 1; count > 0; --count) {
        parsed.strings[++parsed.last_id] = in.Utf16z();
      }
    } else if (block == EFI_HII_SIBT_DUPLICATE) {
      parsed.strings[++parsed.last_id] = parsed.strings[in.Le16()];
    } else if (block == EFI_HII_SIBT_SKIP1 || block == EFI_HII_SIBT_SKIP2) {
      parsed.last_id += block == EFI_HII_SIBT_SKIP1 ? in.U8() : in.Le16();
    } else {
      in.Fail();
    }
  }
  if (!in.ok()) return std::nullopt;
  return parsed;
}

Bytes StringPackage::Serialise() const {
  const auto header_size =
      static_cast<uint32_t>(sizeof(EFI_HII_STRING_PACKAGE_HDR) + language.size() + 1);
  const EFI_HII_STRING_PACKAGE_HDR header{
      .HdrSize = header_size, .StringInfoOffset = header_size, .LanguageName = 1};
  ByteWriter out;
  out.Append(BytesOf(header).subspan(sizeof(header.Header))).Asciiz(language);
  EFI_STRING_ID previous = 0;
  for (const auto& [id, text] : strings) {
    if (id != previous + 1) out.U8(EFI_HII_SIBT_SKIP2).Le16(id - previous - 1);
    out.U8(EFI_HII_SIBT_STRING_UCS2).Utf16z(text);
    previous = id;
  }
  return MakePackage(EFI_HII_PACKAGE_STRINGS, out.U8(EFI_HII_SIBT_END).bytes());
}

std::optional<PackageList> PackageList::Parse(const EFI_HII_PACKAGE_LIST_HEADER& header) {
  ByteReader in({BytesOf(header).data(), header.PackageLength});
  PackageList list{in.Read<EFI_HII_PACKAGE_LIST_HEADER>().PackageListGuid};
  while (!in.at_end()) {
    const auto package_header = ByteReader(in).Read<EFI_HII_PACKAGE_HEADER>();
    const ConstByteSpan package = in.Bytes(package_header.Length);
    if (package.size() < sizeof(package_header)) return std::nullopt;
    if (package_header.Type == EFI_HII_PACKAGE_END) break;
    if (package_header.Type != EFI_HII_PACKAGE_STRINGS) {
      list.others.push_back(CopyBytes(package));
    } else if (auto strings = StringPackage::Parse(package)) {
      list.languages.push_back(std::move(*strings));
    } else {
      return std::nullopt;
    }
  }
  return list;
}

Bytes PackageList::Serialise() const {
  ByteWriter packages;
  for (const Bytes& package : AllPackages()) packages.Append(package);
  packages.Append(MakePackage(EFI_HII_PACKAGE_END, {}));
  return ByteWriter()
      .Write(guid)
      .Le32(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + packages.size())
      .Append(packages.bytes())
      .Take();
}

std::vector<Bytes> PackageList::PackagesOf(uint8_t type) const {
  const bool all = type == EFI_HII_PACKAGE_TYPE_ALL;
  std::vector<Bytes> packages;
  for (const Bytes& package : others) {
    if (all || PackageType(package) == type) packages.push_back(package);
  }
  if (all || type == EFI_HII_PACKAGE_STRINGS) {
    for (const StringPackage& language : languages) packages.push_back(language.Serialise());
  }
  return packages;
}

StringPackage* PackageList::FindLanguage(std::string_view language) {
  for (StringPackage& package : languages) {
    if (EqualsIgnoringCase(package.language, language)) return &package;
  }
  return nullptr;
}

}  // namespace sim
