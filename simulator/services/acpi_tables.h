#pragma once

#include <map>
#include <string_view>

#include "platform/uefi/acpi.h"
#include "simulator/core/thunk.h"
#include "support/bytes.h"

namespace sim {

// The ACPI Table and SDT protocols. There is no root pointer.
class AcpiTables : public SingleInstance<AcpiTables> {
 public:
  AcpiTables();

  // The installed tables with a signature such as "BGRT".
  std::vector<Bytes> Find(std::string_view signature) const;

 private:
  EFI_STATUS Install(const void* table, size_t size, size_t* key);
  EFI_STATUS Uninstall(size_t key);
  EFI_STATUS GetTable(size_t index, EFI_ACPI_DESCRIPTION_HEADER** table, uint32_t* version,
                      size_t* key);

  Implemented<EFI_ACPI_TABLE_PROTOCOL> installer_{this};
  EFI_ACPI_SDT_PROTOCOL reader_{};
  std::map<size_t, Bytes> tables_;
  size_t last_key_ = 0;
};

}  // namespace sim
