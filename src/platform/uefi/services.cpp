#include "platform/uefi/services.h"

EFI_HANDLE gImageHandle;
EFI_SYSTEM_TABLE* gST;
EFI_BOOT_SERVICES* gBS;
EFI_RUNTIME_SERVICES* gRT;

void BindFirmwareServices(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  gImageHandle = image;
  gST = system_table;
  gBS = system_table->BootServices;
  gRT = system_table->RuntimeServices;
}

void* FindConfigurationTable(const EFI_GUID& guid) {
  for (size_t i = 0; i < gST->NumberOfTableEntries; ++i) {
    const EFI_CONFIGURATION_TABLE& entry = gST->ConfigurationTable[i];
    if (entry.VendorGuid == guid) return entry.VendorTable;
  }
  return nullptr;
}
