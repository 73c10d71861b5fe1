#include "setup_core/services/named_event.h"

#include "platform/protocol.h"

EFI_STATUS SignalNamedEvent(const EFI_GUID& event) {
  EFI_HANDLE handle = nullptr;
  const EFI_STATUS status = InstallProtocol<void>(handle, nullptr, event);
  return EFI_ERROR(status) ? status : UninstallProtocol<void>(handle, nullptr, event);
}
