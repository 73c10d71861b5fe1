#include "setup_core/hii/hii_protocols.h"

#include "platform/device_path.h"
#include "platform/protocol.h"

EFI_HII_FONT_PROTOCOL* gHiiFont;
EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
EFI_HII_STRING_PROTOCOL* gHiiString;
EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;

namespace {

template <typename Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (!protocol) protocol = LocateProtocol<Protocol>();
  return protocol != nullptr;
}

}  // namespace

EFI_STATUS LocateHiiProtocols() {
  const bool found = LocateOnce(gHiiFont) && LocateOnce(gHiiDatabase) && LocateOnce(gHiiString) &&
                     LocateOnce(gHiiConfigRouting);
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS GetPackageListDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return status;
  return gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, driver);
}

EFI_STATUS GetConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL** access) {
  EFI_HANDLE driver;
  if (const EFI_STATUS status = GetPackageListDriver(handle, &driver); EFI_ERROR(status)) {
    return status;
  }
  *access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
  return *access ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

const DevicePathNode* GetPackageListDevicePath(EFI_HII_HANDLE handle) {
  EFI_HANDLE driver;
  if (EFI_ERROR(GetPackageListDriver(handle, &driver))) return nullptr;
  return DevicePathOf(driver);
}

std::optional<std::u16string> GetPackageListPathText(EFI_HII_HANDLE handle) {
  const DevicePathNode* path = GetPackageListDevicePath(handle);
  if (!path) return std::nullopt;
  return DevicePathToText(path);
}
