#include "setup_core/parser/form_package.h"

#include "platform/pool.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "support/byte_reader.h"

namespace {

enum ExtensionCode : uint8_t { kClassExtension = 3, kSubclassExtension = 4 };

// Prebuilt pages are bound by the package's length alone, so their offsets need not meet opcodes.
// Any walk that starts at such a place ends in these zeros: more than the longest opcode.
constexpr size_t kPaddingSize = 130;

Bytes ExportPackageList(EFI_HII_HANDLE handle) {
  if (!handle || EFI_ERROR(LocateHiiProtocols())) return {};
  Bytes list;
  size_t size = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  const auto fetch = [&] {
    list.resize(size);
    return gHiiDatabase->ExportPackageLists(
        gHiiDatabase, handle, &size, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list.data()));
  };
  EFI_STATUS status = fetch();
  if (status == EFI_BUFFER_TOO_SMALL) status = HasRoomFor(size) ? fetch() : EFI_OUT_OF_RESOURCES;
  if (EFI_ERROR(status)) list.clear();
  return list;
}

ConstByteSpan FindFormPackage(ConstByteSpan list) {
  ByteReader in(list);
  in.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  while (true) {
    const size_t start = in.position();
    const auto header = in.Read<EFI_HII_PACKAGE_HEADER>();
    if (header.Length < sizeof(header) || header.Type == EFI_HII_PACKAGE_END) return {};
    in.Skip(header.Length - sizeof(header));
    if (!in.ok()) return {};
    if (header.Type == EFI_HII_PACKAGE_FORMS) return list.subspan(start, header.Length);
  }
}

// The GUID, class and subclass of the form set.
FORM_SET_ID ReadFormSetClass(const IfrOp* form_set) {
  FORM_SET_ID id{IfrField<EFI_GUID>(form_set, ifr_offset::kFormSetGuid)};
  for (const IfrOp* op : InScope(form_set)) {
    if (op->OpCode != EFI_IFR_GUID_OP) continue;
    const auto code = IfrField<uint8_t>(op, ifr_offset::kExtensionCode);
    const auto value = IfrField<uint16_t>(op, ifr_offset::kExtensionValue);
    if (code == kClassExtension) id.form_set_class = value;
    if (code == kSubclassExtension) {
      id.subclass = value;
      break;
    }
  }
  return id;
}

}  // namespace

std::optional<FormPackage> FormPackage::GetFormSetPackage(EFI_HII_HANDLE handle) {
  const Bytes list = ExportPackageList(handle);
  const ConstByteSpan package = FindFormPackage(list);
  if (package.size() <= sizeof(EFI_HII_PACKAGE_HEADER)) return std::nullopt;
  const ConstByteSpan opcodes = package.subspan(sizeof(EFI_HII_PACKAGE_HEADER));
  if (opcodes.front() != EFI_IFR_FORM_SET_OP || !IsWellFormedIfr(opcodes)) return std::nullopt;
  return FormPackage(package);
}

FormPackage::FormPackage(ConstByteSpan package)
    : bytes_(package.size() + kPaddingSize), length_(package.size()) {
  CopyInto(bytes_, package);
  id_ = ReadFormSetClass(form_set());
}

bool FormPackage::HasForm(uint16_t form_id) const {
  for (const IfrOp* op : InScope(form_set())) {
    if (IsIfrForm(op) && IfrField<uint16_t>(op, ifr_offset::kFormId) == form_id) return true;
  }
  return false;
}

IfrOp* FormPackage::OpcodeAt(int64_t offset) const {
  if (offset < int64_t{sizeof(EFI_HII_PACKAGE_HEADER)} || static_cast<size_t>(offset) >= length_) {
    return nullptr;
  }
  return reinterpret_cast<IfrOp*>(const_cast<uint8_t*>(&bytes_[offset]));
}

bool IsIfrForm(const IfrOp* op) {
  return op->OpCode == EFI_IFR_FORM_OP || op->OpCode == EFI_IFR_FORM_MAP_OP;
}
