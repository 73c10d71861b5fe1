#pragma once

#include <vector>

#include "platform/uefi/services.h"
#include "simulator/core/thunk.h"

namespace sim {

// The system table and its configuration tables. Creating it binds gST, gBS and gRT; the other
// services then fill in their slots.
class SystemTable : public SingleInstance<SystemTable> {
 public:
  explicit SystemTable(EFI_RUNTIME_SERVICES& runtime_services);

  EFI_SYSTEM_TABLE table{};
  EFI_BOOT_SERVICES boot_services{};

 private:
  EFI_STATUS InstallConfigurationTable(const EFI_GUID* guid, void* content);

  std::vector<EFI_CONFIGURATION_TABLE> configuration_;
};

}  // namespace sim
