// A loader that logs what an operating system would find, as "probe: <name> <hexadecimal bytes>".

#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/image.h"
#include "platform/variable.h"
#include "platform/variables/boot_flow.h"
#include "platform/variables/passwords.h"
#include "support/byte_reader.h"

namespace {

constexpr size_t kBgrtImageAddressOffset = 40;
constexpr size_t kBmpHeaderSize = 54;

void Report(std::string_view name, ConstByteSpan bytes) {
  std::string digits;
  for (const uint8_t byte : bytes) digits += Format("%02x", byte);
  DebugPrint("probe: %a %a\n", name, digits);
}

void ReportVariable(const char16_t* name, const EFI_GUID& vendor) {
  Report(Format("%s", name), ReadNvram(name, vendor).value_or(Bytes()));
}

ConstByteSpan MemoryAt(uint64_t address, size_t size) {
  return {reinterpret_cast<const uint8_t*>(address), size};
}

ConstByteSpan TableAt(uint64_t address) {
  return MemoryAt(address, reinterpret_cast<const EFI_ACPI_DESCRIPTION_HEADER*>(address)->Length);
}

void ReportLogoTables() {
  const auto* root = static_cast<EFI_ACPI_ROOT_POINTER*>(FindConfigurationTable(kAcpi20TableGuid));
  ByteReader entries(TableAt(root->XsdtAddress).subspan(sizeof(EFI_ACPI_DESCRIPTION_HEADER)));
  while (!entries.at_end()) {
    const ConstByteSpan table = TableAt(entries.Le64());
    if (ByteReader(table).Le32() != kBgrtSignature) continue;
    Report("BGRT", table);
    Report("BMP",
           MemoryAt(ByteReader(table.subspan(kBgrtImageAddressOffset)).Le64(), kBmpHeaderSize));
  }
}

}  // namespace

EFI_STATUS EFIAPI BootProbeEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  Report("LoadOptions", {static_cast<uint8_t*>(loaded->LoadOptions), loaded->LoadOptionsSize});
  ReportVariable(u"BootCurrent", kGlobalVariableGuid);
  ReportVariable(kBootFlowName, kBootFlowGuid);
  ReportVariable(kSystemAccessName, kSystemAccessGuid);
  ReportLogoTables();
  DebugPrint("probe finished\n");
  HaltMachine();
}
