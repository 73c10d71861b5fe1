#include "platform/protocol.h"

#include "platform/pool.h"

namespace {

std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(gBS->LocateHandleBuffer(type, guid, nullptr, &count, &handles))) return {};
  const PoolPtr<EFI_HANDLE> owner(handles);
  // Not braces: those would make a list of the two pointers.
  return std::vector<EFI_HANDLE>(handles, handles + count);
}

}  // namespace

bool HasProtocol(EFI_HANDLE handle, const EFI_GUID& guid) {
  void* interface = nullptr;
  return !EFI_ERROR(gBS->HandleProtocol(handle, &guid, &interface));
}

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid) { return Search(ByProtocol, &guid); }

std::vector<EFI_HANDLE> LocateAllHandles() { return Search(AllHandles, nullptr); }

EFI_HANDLE NextNotifiedHandle(void* registration) {
  EFI_HANDLE handle = nullptr;
  size_t size = sizeof(handle);
  const EFI_STATUS status =
      gBS->LocateHandle(ByRegisterNotify, nullptr, registration, &size, &handle);
  return EFI_ERROR(status) ? nullptr : handle;
}

std::vector<ProtocolUse> ListProtocolUses(EFI_HANDLE handle, const EFI_GUID& guid) {
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
  size_t count = 0;
  if (EFI_ERROR(gBS->OpenProtocolInformation(handle, &guid, &entries, &count))) return {};
  std::vector<ProtocolUse> uses;
  for (size_t i = 0; i < count; ++i) uses.push_back({guid, entries[i]});
  FreePool(entries);
  return uses;
}

std::vector<ProtocolUse> ListProtocolUses(EFI_HANDLE handle) {
  EFI_GUID** protocols = nullptr;
  size_t count = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(handle, &protocols, &count))) return {};
  std::vector<ProtocolUse> uses;
  for (size_t i = 0; i < count; ++i) {
    for (const ProtocolUse& use : ListProtocolUses(handle, *protocols[i])) uses.push_back(use);
  }
  FreePool(protocols);
  return uses;
}
