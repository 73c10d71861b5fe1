/*
 * Fills in the system table, links the boot and runtime services to it and binds the result as the
 * current firmware services. Afterwards only the configuration tables change, through
 * InstallConfigurationTable.
 */
#include "simulator/services/system_table.h"

#include "simulator/core/processor.h"

namespace sim {
namespace {

// The major version is in the upper 16 bits and the minor in the lower, giving 2.70.
constexpr uint32_t kUefiRevision = 2 << 16 | 70;

void EFIAPI ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
  Processor::Get().Reset(type);
}

}  // namespace

SystemTable::SystemTable(EFI_RUNTIME_SERVICES& runtime_services) {
  table.Hdr = {.Revision = kUefiRevision, .HeaderSize = sizeof(table)};
  table.FirmwareVendor = u"Simulator";
  table.RuntimeServices = &runtime_services;
  table.BootServices = &boot_services;
  boot_services.InstallConfigurationTable = kService<&SystemTable::InstallConfigurationTable>;
  boot_services.SetWatchdogTimer = kSucceeds;
  boot_services.GetNextMonotonicCount = kUnsupported;
  runtime_services.ResetSystem = ResetSystem;
  runtime_services.UpdateCapsule = kUnsupported;
  BindFirmwareServices(nullptr, &table);
}

EFI_STATUS SystemTable::InstallConfigurationTable(const EFI_GUID* guid, void* content) {
  // Any old entry goes first, so a GUID appears at most once; null content therefore just removes
  // it.
  const size_t removed =
      std::erase_if(configuration_, [&](const auto& entry) { return entry.VendorGuid == *guid; });
  if (content) configuration_.push_back({*guid, content});
  // Adding an entry may move the vector's storage, so the pointer is refreshed along with the
  // count.
  table.ConfigurationTable = configuration_.data();
  table.NumberOfTableEntries = configuration_.size();
  return content || removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

}  // namespace sim
