/*
 * Keeps copies of installed ACPI tables in a map ordered by a growing key, and serves them through
 * one protocol that installs and one that reads by index. An index is a table's rank among the
 * keys still present, so it shifts when an earlier table is removed, while the key stays the same.
 */
#include "simulator/services/acpi_tables.h"

#include <numeric>

#include "platform/protocol.h"
#include "support/text.h"

namespace sim {

AcpiTables::AcpiTables() {
  installer_.InstallAcpiTable = kMethod<&AcpiTables::Install>;
  installer_.UninstallAcpiTable = kMethod<&AcpiTables::Uninstall>;
  reader_.GetAcpiTable = kService<&AcpiTables::GetTable>;
  InstallProtocol(installer_.get());
  InstallProtocol(&reader_);
}

std::vector<Bytes> AcpiTables::Find(std::string_view signature) const {
  std::vector<Bytes> found;
  for (const auto& [key, table] : tables_) {
    if (AsciiFromBytes(table).starts_with(signature)) found.push_back(table);
  }
  return found;
}

EFI_STATUS AcpiTables::Install(const void* table, size_t size, size_t* key) {
  const auto* header = static_cast<const EFI_ACPI_DESCRIPTION_HEADER*>(table);
  if (!header || !key || size < sizeof(*header) || header->Length != size)
    return EFI_INVALID_PARAMETER;
  *key = ++last_key_;
  Bytes& copy = tables_[*key] = CopyBytes({static_cast<const uint8_t*>(table), size});
  // Taking the sum of all bytes, old checksum included, off the checksum makes the table add up to
  // 0 modulo 256. With a sum of 0x1234 and a checksum of 0x10, the checksum becomes 0xDC and the
  // sum 0x1300.
  copy[offsetof(EFI_ACPI_DESCRIPTION_HEADER, Checksum)] -=
      std::accumulate(copy.begin(), copy.end(), 0U);
  return EFI_SUCCESS;
}

EFI_STATUS AcpiTables::Uninstall(size_t key) {
  return tables_.erase(key) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS AcpiTables::GetTable(size_t index, EFI_ACPI_DESCRIPTION_HEADER** table,
                                uint32_t* version, size_t* key) {
  if (index >= tables_.size()) return EFI_NOT_FOUND;
  // The caller gets a pointer into the stored bytes, which holds only until this table is
  // uninstalled.
  auto& [found_key, bytes] = *std::next(tables_.begin(), static_cast<ptrdiff_t>(index));
  *table = reinterpret_cast<EFI_ACPI_DESCRIPTION_HEADER*>(bytes.data());
  *version = reader_.AcpiVersion;
  *key = found_key;
  return EFI_SUCCESS;
}

}  // namespace sim
