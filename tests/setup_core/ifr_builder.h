// Hand-made IFR, for what the forms compiler would refuse and for changing compiled packages.
// Header-only, so that the tests of every layer may use it.
#pragma once

#include "platform/uefi/ifr.h"
#include "support/byte_writer.h"

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One opcode with its fields, each as wide as its type.
template <typename... Fields>
Bytes Op(uint8_t opcode, const Fields&... fields) {
  ByteWriter out;
  out.U8(opcode).U8((2 + ... + sizeof(fields)));
  (out.Write(fields), ...);
  return out.Take();
}

// The opcode, with `body` as its scope.
inline Bytes Scope(Bytes op, const Bytes& body = {}) {
  op[1] |= 0x80;
  return op + body + Op(EFI_IFR_END_OP);
}

inline Bytes TextOp() { return Op(EFI_IFR_TEXT_OP, uint16_t{0}, uint16_t{0}, uint16_t{0}); }

// The package list with `opcodes` put in right after the first opcode of that type.
inline Bytes InsertAfter(ConstByteSpan package_list, uint8_t opcode, const Bytes& opcodes) {
  Bytes list = CopyBytes(package_list);
  constexpr size_t kPackage = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  size_t at = kPackage + sizeof(EFI_HII_PACKAGE_HEADER);
  for (bool found = false; !found; at += list[at + 1] & 0x7F) found = list[at] == opcode;
  list.insert(list.begin() + at, opcodes.begin(), opcodes.end());
  reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list.data())->PackageLength += opcodes.size();
  reinterpret_cast<EFI_HII_PACKAGE_HEADER*>(&list[kPackage])->Length += opcodes.size();
  return list;
}
