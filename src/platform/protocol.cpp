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
