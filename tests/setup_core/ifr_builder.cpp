#include "tests/setup_core/ifr_builder.h"

Bytes InsertAfter(ConstByteSpan package_list, uint8_t opcode, const Bytes& opcodes) {
  Bytes list = CopyBytes(package_list);
  constexpr size_t kPackage = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  size_t at = kPackage + sizeof(EFI_HII_PACKAGE_HEADER);
  for (bool found = false; !found; at += list[at + 1] & 0x7F) found = list[at] == opcode;
  list.insert(list.begin() + at, opcodes.begin(), opcodes.end());
  reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list.data())->PackageLength += opcodes.size();
  reinterpret_cast<EFI_HII_PACKAGE_HEADER*>(&list[kPackage])->Length += opcodes.size();
  return list;
}
