// Finding and installing protocols by their type. The lookups give null or nothing when the
// protocol is absent.
#pragma once

#include <vector>

#include "platform/uefi/services.h"

template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (EFI_ERROR(gBS->LocateProtocol(&guid, nullptr, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (EFI_ERROR(gBS->HandleProtocol(handle, &guid, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

// Makes a new handle when `handle` is null.
template <typename Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, Protocol* interface,
                           const EFI_GUID& guid = Protocol::kGuid) {
  return gBS->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, interface);
}

// Installs on a handle of its own.
template <typename Protocol>
EFI_STATUS InstallProtocol(Protocol* interface) {
  EFI_HANDLE handle = nullptr;
  return InstallProtocol(handle, interface);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, Protocol* interface,
                             const EFI_GUID& guid = Protocol::kGuid) {
  return gBS->UninstallProtocolInterface(handle, &guid, interface);
}

// Also true for a marker, whose interface is null.
bool HasProtocol(EFI_HANDLE handle, const EFI_GUID& guid);

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid);
std::vector<EFI_HANDLE> LocateAllHandles();

// The next handle that a protocol notification has not yet been told of, or null.
EFI_HANDLE NextNotifiedHandle(void* registration);

// Who has the protocol of this handle open, or any of its protocols.
struct ProtocolUse {
  EFI_GUID protocol;
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY entry;
};
std::vector<ProtocolUse> ListProtocolUses(EFI_HANDLE handle, const EFI_GUID& guid);
std::vector<ProtocolUse> ListProtocolUses(EFI_HANDLE handle);

template <typename Protocol>
std::vector<EFI_HANDLE> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}
